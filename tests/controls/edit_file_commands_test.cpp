// An edit box's whole text from and to the open byte file.
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "controls_fixture.h"
#include "engine/error_number.h"
#include "files/byte_file.h"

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

TEST_F(EditFileTest, FileOpenForWritingLeavesTheBox) {
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  Run("ReadFileToEdit", R"("area")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(BoxBytes(), "ab\r\n");
}

}  // namespace
}  // namespace rokuro::testing
