// An edit box's whole text from and to the open byte file.
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "controls_fixture.h"
#include "engine/error_number.h"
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
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(static_cast<int>(Value("GetEditCode", "\"area\"," + std::to_string(i))));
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

TEST_F(EditFileTest, FileOpenForWritingLeavesTheBox) {
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  Run("ReadFileToEdit", R"("area")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(BoxBytes(), "ab\r\n");
}

}  // namespace
}  // namespace rokuro::testing
