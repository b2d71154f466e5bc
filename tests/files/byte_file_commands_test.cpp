// Byte files through the commands: opening, reading and writing at offsets, lengths, closing, errors.
#include <signal.h>
#include <sys/resource.h>

#include "engine/error_number.h"
#include "file_test_fixture.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

using ByteFileCommandsTest = FileCommandsTest;

// The drawing-data file of the built-in editor: saved through the save dialog, loaded through the
// open dialog.
TEST_F(ByteFileCommandsTest, DrawingDataRoundTripsThroughTheDialogs) {
  const std::string path = PathOf("drawing.dat");
  answer = QString::fromStdString(path);

  EXPECT_EQ(Value("OpenFileWriteDlg(\"Save\")"), 1);
  EXPECT_EQ(engine.system.answer, 1);
  for (int offset = 0; offset < 84; ++offset) {
    Do("WriteFile", std::to_string(offset) + "," + std::to_string(offset * 97 % 256));
  }
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(path).size(), 84u);
  EXPECT_EQ(Value("GetFileLength(\"" + path + "\")"), 84);

  EXPECT_EQ(Value("OpenFileReadDlg(\"Load\")"), 1);
  for (int offset = 0; offset < 84; ++offset) {
    EXPECT_EQ(Value("ReadFile(" + std::to_string(offset) + ")"), offset * 97 % 256) << offset;
  }
  EXPECT_EQ(Value("ReadFile(84)"), -1);
  Do("CloseFile", "");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(CurrentFileName(), path);

  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, FileDialogKind::kSave);
  EXPECT_EQ(requests[0].title, "Save");
  EXPECT_EQ(requests[1].kind, FileDialogKind::kOpen);
  EXPECT_EQ(requests[1].nameFilters.size(), 4);
}

TEST_F(ByteFileCommandsTest, WritesLowByteAtOffsetAndFillsTheGapWithZeros) {
  const std::string path = PathOf("gap.dat");
  Do("OpenFileWrite", Quoted(path));
  Do("WriteFile", "10,300");
  Do("WriteFile", "2.9,-2");  // the offset is cut toward zero
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(path), (std::vector<uint8_t>{0, 0, 254, 0, 0, 0, 0, 0, 0, 0, 44}));
}

// A negative offset reads -1 and writes nothing, whatever the file position was.
TEST_F(ByteFileCommandsTest, NegativeOffsetsReadMinusOneAndWriteNothing) {
  const std::string path = PathOf("negative.dat");
  Do("OpenFileWrite", Quoted(path));
  Do("WriteFile", "0,1");
  Do("WriteFile", "-1,2");
  Do("WriteFile", "-2147483648,3");
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(path), std::vector<uint8_t>{1});

  WriteBytes(path, {10, 20, 30});
  Do("OpenFileRead", Quoted(path));
  EXPECT_EQ(Value("ReadFile(0)"), 10);
  EXPECT_EQ(Value("ReadFile(-1)"), -1);
  EXPECT_EQ(Value("ReadFile(3)"), -1);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ByteFileCommandsTest, WrongModeReadsMinusOneAndWriteKeepsTheFile) {
  const std::string path = PathOf("keep.dat");
  WriteBytes(path, {1, 2, 3});
  Do("OpenFileRead", Quoted(path));
  Do("WriteFile", "0,99");
  Do("WriteFile", "5,99");
  const uint8_t more[] = {7, 7};
  EXPECT_FALSE(WriteByteFileAtCurrent(more));
  EXPECT_EQ(engine.errorNumber, kNoError);
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(path), (std::vector<uint8_t>{1, 2, 3}));

  Do("OpenFileWrite", Quoted(path));
  Do("WriteFile", "0,5");
  EXPECT_EQ(Value("ReadFile(0)"), -1);
}

// A save whose write runs out of room leaves the previous file byte for byte, and no new file behind.
TEST_F(ByteFileCommandsTest, SaveWhoseWriteFailsLeavesThePreviousFile) {
  const std::string path = PathOf("full.dat");
  WriteBytes(path, {5, 6, 7});
  Do("OpenFileWrite", Quoted(path));
  EXPECT_EQ(BytesOf(path), (std::vector<uint8_t>{5, 6, 7}));  // the old file stays while the new one is written
  for (int offset = 0; offset < 10; ++offset)
    Do("WriteFile", std::to_string(offset) + "," + std::to_string(offset + 1));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 12;  // room for two more bytes only
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const uint8_t text[10] = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
  const bool written = WriteByteFileAtCurrent(text);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(Value("GetFileLength(\"" + path + "\")"), 10);  // what was written, as the script sees it
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(path), (std::vector<uint8_t>{5, 6, 7}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()), {}), 1);
}

// The editor's save of its drawing on a disk that fills up: the WriteFile that fails sets no error,
// so the script goes on, and the user is told once; the old drawing stays. With a second name the
// file is written in place when it is closed, and the failure is told then.
TEST_F(ByteFileCommandsTest, FailedSaveIsToldOnceAndTheScriptGoesOn) {
  const std::vector<uint8_t> old(84, 7);
  for (const bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "in place" : "beside");
    const std::string path = OldFile(secondName ? "linked.dat" : "plain.dat", old, secondName);
    host.boxes.clear();
    Do("OpenFileWrite", Quoted(path));
    {
      const FileSizeCap cap(secondName ? 1 << 20 : 50);
      for (int offset = 0; offset < 84; ++offset) Do("WriteFile", std::to_string(offset) + ",1");
    }
    {
      const FileSizeCap cap(50);
      Do("CloseFile", "");
    }
    EXPECT_EQ(engine.errorNumber, kNoError);
    ExpectKeptAndToldOnce(path, old);
  }
}

// A save replaces the file in one step: its permissions stay, and a symbolic link stays a link to it.
TEST_F(ByteFileCommandsTest, SaveReplacesTheFileKeepingPermissionsAndLinks) {
  const std::string target = PathOf("drawing.dat"), link = PathOf("link.dat");
  WriteBytes(target, {1, 2, 3, 4});
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  std::filesystem::create_symlink(target, link);
  Do("OpenFileWrite", Quoted(link));
  Do("WriteFile", "0,9");
  Do("WriteFile", "1,8");
  Do("CloseFile", "");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(BytesOf(target), (std::vector<uint8_t>{9, 8}));
  EXPECT_EQ(
      std::filesystem::status(target).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()), {}), 2);
}

TEST_F(ByteFileCommandsTest, OpenFailuresAndMisuseSetTheirErrorNumbers) {
  const std::string missing = PathOf("missing.dat");
  Do("OpenFileRead", Quoted(missing));
  EXPECT_EQ(engine.errorNumber, kErrFileOpen);
  EXPECT_FALSE(ByteFileIsOpen());
  EXPECT_EQ(CurrentFileName(), missing);  // named even though it did not open

  struct Case {
    const char* command;
    const char* args;
    uint8_t error;
  };
  for (const Case& c : {Case{"ReadFile", "0", kErrNoOpenFile}, Case{"WriteFile", "0,1", kErrNoOpenFile},
                        Case{"CloseFile", "", kErrNoOpenFile}, Case{"OpenFileWrite", "\"\"", kErrFileOpen}}) {
    engine.errorNumber = kNoError;
    EXPECT_EQ(Do(c.command, c.args), 0) << c.command;
    EXPECT_EQ(engine.errorNumber, c.error) << c.command;
  }

  engine.errorNumber = kNoError;
  Do("OpenFileRead", Quoted(folder.path().toStdString()));  // a folder is no byte file
  EXPECT_EQ(engine.errorNumber, kErrFileOpen);
}

TEST_F(ByteFileCommandsTest, SecondOpenIsRefusedAndTheFirstFileStaysOpen) {
  const std::string first = PathOf("first.dat"), second = PathOf("second.dat");
  WriteBytes(first, {42});
  WriteBytes(second, {43});
  Do("OpenFileRead", Quoted(first));
  for (const char* command : {"OpenFileRead", "OpenFileWrite"}) {
    engine.errorNumber = kNoError;
    Do(command, Quoted(second));
    EXPECT_EQ(engine.errorNumber, kErrFileBusy) << command;
  }
  for (const char* dialog : {"OpenFileReadDlg(\"t\")", "OpenFileWriteDlg(\"t\")", "FileNameDlgR(\"t\",\"\",1)"}) {
    engine.errorNumber = kNoError;
    engine.system.answer = 5;
    EXPECT_EQ(Value(dialog), -1) << dialog;
    EXPECT_EQ(engine.system.answer, -1) << dialog;
    EXPECT_EQ(engine.errorNumber, kErrFileBusy) << dialog;
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(CurrentFileName(), first);
  engine.errorNumber = kNoError;
  EXPECT_EQ(Value("ReadFile(0)"), 42);
  EXPECT_EQ(BytesOf(second), std::vector<uint8_t>{43});
}

TEST_F(ByteFileCommandsTest, FileLengthOfAnyFileWhileAnotherIsOpen) {
  const std::string path = PathOf("length.dat");
  WriteBytes(path, std::vector<uint8_t>(300, 1));
  Do("OpenFileWrite", Quoted(PathOf("other.dat")));
  EXPECT_EQ(Value("GetFileLength(\"" + path + "\")"), 300);
  EXPECT_EQ(Value("GetFileLength(\"" + PathOf("missing.dat") + "\")"), -1);
  EXPECT_EQ(Value("GetFileLength(\"" + folder.path().toStdString() + "\")"), -1);
  EXPECT_EQ(Value("GetFileLength(\"FILE_NAME\")"), 0);  // other.dat, just emptied
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(OpenByteFileMode(), ByteFileMode::kWrite);
}

// A path longer than the current file name holds is refused rather than cut to another name.
TEST_F(ByteFileCommandsTest, OverLongPathIsRefused) {
  Do("OpenFileRead", Quoted(PathOf("known.dat")));
  engine.errorNumber = kNoError;
  const std::string longPath = PathOf(std::string(250, 'a'));
  ASSERT_GT(longPath.size(), kCurrentFileNameLimit);
  Do("OpenFileWrite", Quoted(longPath));
  EXPECT_EQ(engine.errorNumber, kErrTooLong);
  EXPECT_FALSE(ByteFileIsOpen());
  EXPECT_EQ(CurrentFileName(), PathOf("known.dat"));

  engine.errorNumber = kNoError;
  answer = QString::fromStdString(longPath);
  EXPECT_EQ(Value("OpenFileWriteDlg(\"t\")"), -1);
  EXPECT_EQ(engine.errorNumber, kErrTooLong);
  EXPECT_FALSE(std::filesystem::exists(longPath));  // this platform would have made it
}

// Names are code page 932 inside the run-time and UTF-8 on disk.
TEST_F(ByteFileCommandsTest, JapaneseNamesMeetTheFileSystemAsUtf8) {
  const std::string cp932 = folder.path().toStdString() + "/\x95\xdb\x91\xb6.dat";  // 保存.dat
  Do("OpenFileWrite", Quoted(cp932));
  Do("WriteFile", "0,7");
  Do("CloseFile", "");
  EXPECT_EQ(BytesOf(PathOf("保存.dat")), std::vector<uint8_t>{7});

  answer = folder.filePath(QStringLiteral("保存.dat"));
  EXPECT_EQ(Value("OpenFileReadDlg(\"t\")"), 1);
  EXPECT_EQ(CurrentFileName(), cp932);
  EXPECT_EQ(Value("ReadFile(0)"), 7);
}

}  // namespace
}  // namespace rokuro::testing
