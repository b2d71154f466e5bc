// Whole-file replacement: the new bytes arrive in one step, the old file's mode, links and hard
// links are kept, and a failure leaves the old file as it was.
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace rokuro::testing {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine("CREATE{}"); }  // a failure is told to a host that shows nothing

  QTemporaryDir folder;
  const std::vector<uint8_t> bytes = {'n', 'e', 'w', 0, 255};

  std::string PathOf(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }
  // Only the files the test made: no temporary file is left behind.
  size_t EntryCount() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder.path().toStdString()), fs::directory_iterator{}));
  }
  std::string Expected() const { return std::string(bytes.begin(), bytes.end()); }
};

TEST_F(ReplaceFileTest, NewFileGetsTheBytesAndTheUsualMode) {
  const mode_t oldMask = ::umask(027);
  const std::string path = PathOf("new.bin");
  const bool written = ReplaceFileContents(path, bytes);
  ::umask(oldMask);
  ASSERT_TRUE(written);
  EXPECT_EQ(Read(path), Expected());
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReplaceFileTest, ExistingFileIsReplacedWithItsModeKept) {
  const std::string path = PathOf("old.bin");
  Write(path, "a much longer old content");
  ::chmod(path.c_str(), 0604);
  ASSERT_TRUE(ReplaceFileContents(path, bytes));
  EXPECT_EQ(Read(path), Expected());
  EXPECT_EQ(ModeOf(path), 0604u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReplaceFileTest, SymbolicLinksStayAndTheirTargetIsReplaced) {
  fs::create_directory(PathOf("sub"));
  const std::string target = PathOf("sub/target.bin");
  Write(target, "old");
  fs::create_symlink("target.bin", PathOf("sub/relative"));  // relative to the link's folder
  fs::create_symlink(PathOf("sub/relative"), PathOf("chain"));
  ASSERT_TRUE(ReplaceFileContents(PathOf("chain"), bytes));
  EXPECT_TRUE(fs::is_symlink(PathOf("chain")));
  EXPECT_TRUE(fs::is_symlink(PathOf("sub/relative")));
  EXPECT_EQ(Read(target), Expected());

  // A link to a file not there yet makes that file.
  fs::create_symlink("made.bin", PathOf("dangling"));
  ASSERT_TRUE(ReplaceFileContents(PathOf("dangling"), bytes));
  EXPECT_TRUE(fs::is_symlink(PathOf("dangling")));
  EXPECT_EQ(Read(PathOf("made.bin")), Expected());
}

// A file with another name of its own is written where it is, so that both names see the new bytes.
TEST_F(ReplaceFileTest, HardLinkedFileIsWrittenInPlace) {
  const std::string path = PathOf("one.bin");
  Write(path, "old content, longer than the new");
  fs::create_hard_link(path, PathOf("two.bin"));
  ASSERT_TRUE(ReplaceFileContents(path, bytes));
  EXPECT_EQ(Read(path), Expected());
  EXPECT_EQ(Read(PathOf("two.bin")), Expected());
}

TEST_F(ReplaceFileTest, FolderThatTakesNoNewFileIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  const std::string path = PathOf("kept.bin");
  Write(path, "old");
  ::chmod(folder.path().toStdString().c_str(), 0555);
  const bool written = ReplaceFileContents(path, bytes);
  ::chmod(folder.path().toStdString().c_str(), 0755);
  ASSERT_TRUE(written);
  EXPECT_EQ(Read(path), Expected());
}

TEST_F(ReplaceFileTest, FailuresLeaveEverythingAsItWas) {
  fs::create_directory(PathOf("folder"));
  fs::create_symlink("loop", PathOf("loop"));
  for (const std::string& path : {PathOf("folder"), PathOf("missing/x.bin"), PathOf("loop"), std::string()})
    EXPECT_FALSE(ReplaceFileContents(path, bytes)) << path;
  EXPECT_TRUE(fs::is_directory(PathOf("folder")));
  EXPECT_EQ(EntryCount(), 2u);

  if (::geteuid() == 0) return;  // the superuser may write a read-only file
  const std::string readOnly = PathOf("read-only.bin");
  Write(readOnly, "old");
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_FALSE(ReplaceFileContents(readOnly, bytes));
  EXPECT_EQ(Read(readOnly), "old");
}

}  // namespace
}  // namespace rokuro::testing
