// The file-dialog commands: outcomes in the value and ANSWER, the current file name, type lists.
#include "engine/error_number.h"
#include "file_test_fixture.h"
#include "files/file_filters.h"

namespace rokuro::testing {
namespace {

using FileDialogCommandsTest = FileCommandsTest;

// The fixture's dialog answer is left empty, so every dialog reports cancel; ANSWER is set to 5
// before each call so that reading 0 shows the command itself wrote it.
TEST_F(FileDialogCommandsTest, CancelGivesZeroAndChangesNothing) {
  SetCurrentFileName("before.dat");
  for (const char* call : {"OpenFileReadDlg(\"t\")", "OpenFileWriteDlg(\"t\")", "FileNameDlgR(\"t\",\"\",1)",
                           "FileNameDlgW(\"t\",\"\",1)"}) {
    engine.system.answer = 5;
    EXPECT_EQ(Value(call), 0) << call;
    EXPECT_EQ(engine.system.answer, 0) << call;
    EXPECT_EQ(engine.errorNumber, kNoError) << call;
  }
  // Each of the four commands asked for exactly one dialog, and none of them opened the byte file
  // or replaced the current name.
  EXPECT_EQ(requests.size(), 4u);
  EXPECT_FALSE(ByteFileIsOpen());
  EXPECT_EQ(CurrentFileName(), "before.dat");
}

// The statement form answers through ANSWER alone.
TEST_F(FileDialogCommandsTest, FileNameDialogsOnlyRecordTheChosenPath) {
  const std::string path = PathOf("chosen.txt");
  answer = QString::fromStdString(path);
  Do("FileNameDlgW", "\"Name\",\"\",2");
  EXPECT_EQ(engine.system.answer, 1);
  EXPECT_EQ(CurrentFileName(), path);
  EXPECT_FALSE(ByteFileIsOpen());
  // The save form only names the file: nothing is created on disk.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, FileDialogKind::kSave);
  EXPECT_EQ(requests[0].title, "Name");
}

// The chosen path lies in a folder that does not exist, so the open fails with -1 and error
// kErrFileOpen, yet the current file name already holds that path.
TEST_F(FileDialogCommandsTest, ChosenFileThatCannotOpenFailsAfterNamingIt) {
  const std::string path = PathOf("no/such/folder.dat");
  answer = QString::fromStdString(path);
  EXPECT_EQ(Value("OpenFileWriteDlg(\"t\")"), -1);
  EXPECT_EQ(engine.system.answer, -1);
  EXPECT_EQ(engine.errorNumber, kErrFileOpen);
  EXPECT_EQ(CurrentFileName(), path);
}

// Builds the expected list through the same NameFilter the commands use, so the cases compare
// which entries appear and in what order, not how they are formatted.
QStringList Filters(std::initializer_list<FileFilter> entries) {
  QStringList list;
  for (const FileFilter& entry : entries) list << NameFilter(entry.description, entry.pattern);
  return list;
}

// The type list the dialog gets: from the filter code's digits, or from the filter text when the
// code is 0 or below. A digit outside 1..6 ends the list and sets error 16, yet the dialog shows.
TEST_F(FileDialogCommandsTest, TypeListComesFromCodeOrText) {
  const FileFilter all{"\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)", "*.*"};  // 全ファイル(*.*)
  const FileFilter bmp{"\x83\x72\x83\x62\x83\x67\x83\x7d\x83\x62\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b(*.bmp)",
                       "*.bmp"};
  const FileFilter gif{"GIF \x83\x74\x83\x40\x83\x43\x83\x8b(*.gif)", "*.gif"};
  const FileFilter dat{"Data", "*.dat"};
  struct Case {
    std::string args;
    QStringList filters;
    uint8_t error;
  };
  // Digits are read from the highest: 13 gives 1 then 3, the all and bmp entries, and the text is
  // ignored. With 130, the digits 1 and 3 are kept and then 0 stops the list with kErrRange. Codes
  // 0 and -4 take the text, with or without a trailing backslash.
  const Case cases[] = {
      {"\"t\",\"Data\\*.dat\\\",13", Filters({all, bmp}), kNoError},
      {"\"t\",\"\",16", Filters({all, gif}), kNoError},
      {"\"t\",\"\",8", {}, kErrRange},
      {"\"t\",\"\",130", Filters({all, bmp}), kErrRange},
      {"\"t\",\"Data\\*.dat\\\",0", Filters({dat}), kNoError},
      {"\"t\",\"Data\\*.dat\",-4", Filters({dat}), kNoError},
      {"\"t\",\"" + std::string(all.description) + "\\*.*\\\",0", Filters({all}), kNoError},
      {"\"t\",\"" + std::string(all.description) + "\\*.*\",0", Filters({all}), kNoError},
  };
  // Every dialog returns a name, so ANSWER must be 1 even when the list ended early.
  answer = QStringLiteral("picked.txt");
  for (const Case& c : cases) {
    for (const char* command : {"FileNameDlgR", "FileNameDlgW"}) {
      // The error number and the request list carry over between commands, so both are cleared for
      // each pass.
      engine.errorNumber = kNoError;
      requests.clear();
      Do(command, c.args);
      ASSERT_EQ(requests.size(), 1u) << command << c.args;
      EXPECT_EQ(requests[0].nameFilters, c.filters) << command << c.args;
      EXPECT_EQ(engine.errorNumber, c.error) << command << c.args;
      EXPECT_EQ(engine.system.answer, 1) << command << c.args;
    }
  }
}

TEST_F(FileDialogCommandsTest, OverLongTitleIsCutAtACharacterEdge) {
  // The title is 256 bytes and ends in one two-byte character; the cut falls before that character
  // rather than inside it, leaving only the 254 letters.
  const std::string title = std::string(254, 'a') + "\x95\xdb";  // 保 would end at byte 256
  Do("FileNameDlgR", "\"" + title + "\",\"\",1");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, QString(254, u'a'));
}

}  // namespace
}  // namespace rokuro::testing
