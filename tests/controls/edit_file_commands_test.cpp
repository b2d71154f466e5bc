// An edit box's whole text from and to the open byte file.
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "controls_fixture.h"
#include "engine/error_number.h"
#include "engine/limits.h"
#include "files/byte_file.h"
#include "platform/cp932.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

class EditFileTest : public ControlsTest {
 protected:
  QTemporaryDir folder;
  std::string path;

  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(u"edit.dat"_qs).toStdString();
    CloseByteFile();
    Add(100, "area", "ab");
    Add(60, "label");
    Create();
    Run("SetEditCursol", R"("area",-1,0)");
    Run("SetEditCodeRet", R"("area")");
  }
  void TearDown() override {
    CloseByteFile();
    ControlsTest::TearDown();
  }

  std::string FileBytes() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string BoxBytes() {
    std::string bytes;
    const int length = static_cast<int>(Value("GetEditLength", R"("area")"));
    for (int i = 0; i < length; ++i)
      bytes += static_cast<char>(static_cast<int>(Value("GetEditCode", "\"area\"," + std::to_string(i))));
    return bytes;
  }
};

TEST_F(EditFileTest, NoOpenFileIsErrorFiveBeforeTheName) {
  Run("ReadFileToEdit", R"("missing")");
  EXPECT_EQ(TakeError(), kErrNoOpenFile);
  Run("WriteFileFromEdit", R"("area")");
  EXPECT_EQ(TakeError(), kErrNoOpenFile);
}

TEST_F(EditFileTest, WritesTheTextAtTheFilePosition) {
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  Run("WriteFileFromEdit", R"("area")");
  Run("WriteFileFromEdit", R"("area")");
  Run("WriteFileFromEdit", R"("label")");
  EXPECT_EQ(TakeError(), kErrControlKind);
  CloseByteFile();
  EXPECT_EQ(FileBytes(), "ab\r\nab\r\n");
}

// The text ends at a NUL; a line end of the file is one of the box.
TEST_F(EditFileTest, ReadsTheWholeFileUpToANul) {
  WriteFile(std::string("x\r\ny\0z", 6));
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
  Run("ReadFileToEdit", R"("area")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(BoxBytes(), "x\r\ny");
  EXPECT_EQ(Value("GetEditChange", R"("area")"), 0);
}

// A file read into the box and written back is the same file, byte for byte, whatever characters
// its bytes make or break: every byte value but 0 in three orders, and every byte after every lead
// byte.
TEST_F(EditFileTest, FilesComeBackByteForByte) {
  std::string up, down, paired;
  for (int b = 1; b < 256; ++b) {
    up += static_cast<char>(b);
    down += static_cast<char>(256 - b);
    if (!IsLeadByte(static_cast<unsigned char>(b))) continue;
    for (int second = 1; second < 256; ++second) paired += {static_cast<char>(b), static_cast<char>(second)};
  }
  std::string interleaved;
  for (size_t i = 0; i < up.size(); ++i) interleaved += {up[i], down[i]};
  const std::string files[] = {"\x82\xa0\x80\x41\xff\x82", up, down, interleaved, paired};
  for (const std::string& bytes : files) {
    WriteFile(bytes);
    ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
    Run("ReadFileToEdit", R"("area")");
    CloseByteFile();
    ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
    Run("WriteFileFromEdit", R"("area")");
    CloseByteFile();
    EXPECT_EQ(TakeError(), kNoError);
    EXPECT_EQ(FileBytes(), bytes) << bytes.size() << " bytes";
  }
  // 0 is the one byte a text cannot hold: the text ends there.
  WriteFile(up + std::string(1, '\0') + down);
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
  Run("ReadFileToEdit", R"("area")");
  CloseByteFile();
  EXPECT_EQ(BoxBytes(), up);
}

// A write that runs out of room sets no error, so the script goes on; the user is told, and the file
// keeps what it held.
TEST_F(EditFileTest, FailedWriteIsToldAndTheOldFileStays) {
  WriteFile("old");
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  {
    const FileSizeCap cap(2);
    Run("WriteFileFromEdit", R"("area")");
  }
  EXPECT_EQ(TakeError(), kNoError);
  CloseByteFile();
  EXPECT_EQ(FileBytes(), "old");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].find(path), std::string::npos);
}

// Files of every size are read a piece at a time up to their first NUL: a sparse file of zero bytes,
// however large, is an empty text at once, and a text behind a NUL is never read.
TEST_F(EditFileTest, ReadingStopsAtTheFirstNulWhateverTheFileSize) {
  const auto started = std::chrono::steady_clock::now();
  for (const uintmax_t size : {uintmax_t{2} << 30, uintmax_t{30} << 30}) {
    WriteFile("");
    std::filesystem::resize_file(path, size);  // sparse: no disk space, all zero bytes
    ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
    Run("ReadFileToEdit", R"("area")");
    CloseByteFile();
    EXPECT_EQ(TakeError(), kNoError) << size;
    EXPECT_EQ(BoxBytes(), "") << size;
  }
  WriteFile("before" + std::string(1, '\0'));
  std::filesystem::resize_file(path, kEditFileTextLimit * 4);
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
  Run("ReadFileToEdit", R"("area")");
  CloseByteFile();
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(BoxBytes(), "before");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// A text longer than a box takes is refused with error 15 and the box keeps its text: past the
// byte limit (a 50 MB text), past the number or the length of lines a multi-line box takes (20
// million lines), past the 32,767 characters of a single-line box. Only the start of such a file is
// read.
TEST_F(EditFileTest, TextLongerThanTheBoxTakesIsRefused) {
  CreateControls(&window, Add(101, "line"));
  Run("SetEditText", R"("line","kept")");
  const auto started = std::chrono::steady_clock::now();
  struct Case {
    const char* what;
    const char* box;
    std::string text;
  };
  const Case cases[] = {
      {"50 MB", "area", std::string(50'000'000, 'a')},
      {"one byte past the limit", "area", std::string(kEditFileTextLimit + 1, 'a')},
      {"20 million lines", "area",
       [] {
         std::string lines;
         for (int i = 0; i < 20'000'000; ++i) lines += "\r\n";
         return lines;
       }()},
      {"one line past the limit", "area",
       [] {
         std::string lines;
         for (int64_t i = 0; i < kEditFileLineLimit; ++i) lines += "\r\n";
         return lines;
       }()},
      {"a line one byte longer than the limit", "area",
       "a\r\n" + std::string(kEditFileLineLengthLimit + 1, 'a') + "\r\nb"},
      {"32,768 characters", "line", std::string(32'768, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
    Run("ReadFileToEdit", "\"" + std::string(c.box) + "\"");
    CloseByteFile();
    EXPECT_EQ(TakeError(), kErrFileOpen);
    EXPECT_EQ(BoxBytes(), "ab\r\n");
    EXPECT_EQ(Value("GetEditLength", R"("line")"), 4);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// At the limits the whole text is taken, within seconds.
TEST_F(EditFileTest, TextsAtTheLimitsAreTaken) {
  CreateControls(&window, Add(101, "line"));
  std::string lines;
  for (int64_t i = 1; i < kEditFileLineLimit; ++i) lines += "\r\n";
  struct Case {
    const char* what;
    const char* box;
    std::string text;
  };
  const Case cases[] = {
      {"the byte limit", "area",
       [] {
         std::string text;
         while (text.size() + 1002 <= kEditFileTextLimit) text += std::string(1000, 'a') + "\r\n";
         return text + std::string(kEditFileTextLimit - text.size(), 'a');
       }()},
      {"the line limit", "area", lines + "end"},
      {"the longest line", "area", "a\r\n" + std::string(kEditFileLineLengthLimit, 'a') + "\r\nb"},
      {"32,767 characters", "line", std::string(32'767, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kRead));
    const auto started = std::chrono::steady_clock::now();
    Run("ReadFileToEdit", "\"" + std::string(c.box) + "\"");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    CloseByteFile();
    EXPECT_EQ(TakeError(), kNoError);
    EXPECT_EQ(Value("GetEditLength", "\"" + std::string(c.box) + "\""), static_cast<double>(c.text.size()));
  }
}

TEST_F(EditFileTest, FileOpenForWritingLeavesTheBox) {
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  Run("ReadFileToEdit", R"("area")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(BoxBytes(), "ab\r\n");
}

}  // namespace
}  // namespace rokuro::testing
