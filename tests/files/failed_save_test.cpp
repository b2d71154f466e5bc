// Saves that fail keep the old file byte for byte, whichever way the new bytes were to arrive: in a
// new file beside the target, or in place where no new file can be made. Each failure is told to the
// user once, with the system's reason; the same saves succeed when there is room.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/texts.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "files/replace_file.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class BoxHost : public QuietHost {
 public:
  void ShowMessage(Window*, std::string_view text, std::string_view caption, MessageIcon) override {
    boxes.push_back(std::string(caption) + "|" + std::string(text));
  }
  std::vector<std::string> boxes;
};

Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

Bytes Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

const Bytes kOld = Pattern(2000, 1);
const Bytes kNew = Pattern(6000, 100);

// The two ways a save writes: a whole file at once (SaveBMP), and the open byte file, one byte at an
// offset, then closed (WriteFile ... CloseFile). `fault` starts just before the save; for the byte
// file `atClose` starts it only before the close, after every write went in.
bool SaveWhole(const std::string& path, const std::function<std::shared_ptr<void>()>& fault, bool) {
  const std::shared_ptr<void> active = fault();
  return ReplaceFileContents(path, kNew);
}

bool SaveByteByByte(const std::string& path, const std::function<std::shared_ptr<void>()>& fault, bool atClose) {
  std::shared_ptr<void> active = atClose ? nullptr : fault();
  if (!OpenByteFile(path, ByteFileMode::kWrite)) return false;
  bool written = true;
  for (size_t offset = 0; offset < kNew.size(); ++offset) {
    written = WriteByteFileAt(static_cast<int64_t>(offset), std::span(&kNew[offset], 1)) && written;
  }
  if (atClose) active = fault();
  CloseByteFileAndReport();
  return written && Read(path) == kNew;
}

struct SaveKind {
  const char* name;
  bool (*save)(const std::string&, const std::function<std::shared_ptr<void>()>&, bool);
  bool atClose;
};

const SaveKind kSaveKinds[] = {
    {"whole file", SaveWhole, false},
    {"byte file", SaveByteByByte, false},
    {"byte file, fault at close", SaveByteByByte, true},
};

class FailedSaveTest : public ::testing::Test {
 protected:
  BoxHost host;
  QTemporaryDir scratch;
  std::string folder;

  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    folder = scratch.path().toStdString() + "/saves";
    fs::create_directory(folder);
    ResetEngine("CREATE{}", &host);
    CloseByteFile();
    files = FileState{};
  }
  void TearDown() override { CloseByteFile(); }

  std::string Target() const { return folder + "/drawing.bmp"; }

  // Every kind of save under the fault leaves the old file and the folder as they were, and tells
  // the user once.
  // A fault that starts at the close can only hurt a save that writes in place then.
  void ExpectEverySaveFails(const std::function<std::shared_ptr<void>()>& fault, bool inPlace = true) {
    for (const SaveKind& kind : kSaveKinds) {
      if (kind.atClose && !inPlace) continue;
      SCOPED_TRACE(kind.name);
      host.boxes.clear();
      const std::set<std::string> before = Entries(folder);
      EXPECT_FALSE(kind.save(Target(), fault, kind.atClose));
      EXPECT_EQ(Read(Target()), kOld);
      EXPECT_EQ(Entries(folder), before);
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].find(std::string(texts::kWarningCaption) + "|" + std::string(texts::kCannotSave) + ": "),
                0u)
          << host.boxes[0];
      EXPECT_NE(host.boxes[0].find(Target()), std::string::npos) << host.boxes[0];
    }
  }
  void ExpectEverySaveSucceeds() {
    for (const SaveKind& kind : kSaveKinds) {
      SCOPED_TRACE(kind.name);
      Write(Target(), kOld);
      EXPECT_TRUE(kind.save(
          Target(), [] { return nullptr; }, kind.atClose));
      EXPECT_EQ(Read(Target()), kNew);
      EXPECT_TRUE(host.boxes.empty()) << host.boxes.front();
    }
    Write(Target(), kOld);
  }

  // A small file system on the folder holding the old file; the test is skipped where none can be
  // mounted (the cap tests below still run).
  std::unique_ptr<SmallFileSystem> MountSmall(size_t inodes) {
    std::string whyNot;
    std::unique_ptr<SmallFileSystem> small = SmallFileSystem::Mount(folder, 64 * 1024, inodes, whyNot);
    if (small) Write(Target(), kOld);
    return small;
  }
};

std::function<std::shared_ptr<void>()> Cap(rlim_t bytes) {
  return [bytes] { return std::make_shared<FileSizeCap>(bytes); };
}
std::shared_ptr<void> Nothing() { return nullptr; }

// A disk with no room left: the new file beside the target is made but cannot take the bytes.
TEST_F(FailedSaveTest, FullDiskKeepsTheOldFile) {
  std::unique_ptr<SmallFileSystem> small = MountSmall(64);
  if (!small) GTEST_SKIP() << "no small file system can be mounted here";
  ExpectEverySaveSucceeds();
  small->FillRoom();
  ExpectEverySaveFails(Nothing);
}

// No inode left: no new file can be made, and the target is written in place. With room it works;
// on a full disk the room is found missing before the old bytes are touched.
TEST_F(FailedSaveTest, NoFreeInodeWritesInPlaceAndAFullDiskKeepsTheOldFile) {
  std::unique_ptr<SmallFileSystem> small = MountSmall(8);
  if (!small) GTEST_SKIP() << "no small file system can be mounted here";
  small->FillInodes();
  ExpectEverySaveSucceeds();
  small->FillRoom();
  ExpectEverySaveFails(Nothing);
}

// Files may not grow past 4096 bytes, like a disk that fills up during the save.
TEST_F(FailedSaveTest, FileSizeCapKeepsTheOldFile) {
  Write(Target(), kOld);
  ExpectEverySaveFails(Cap(4096), /*inPlace=*/false);
}

// A hard-linked target is written in place, so that its other name sees the new bytes; a failure
// leaves both names with the old ones.
TEST_F(FailedSaveTest, HardLinkedTargetInPlaceKeepsTheOldFile) {
  Write(Target(), kOld);
  fs::create_hard_link(Target(), folder + "/other-name.bmp");
  ExpectEverySaveSucceeds();
  EXPECT_EQ(Read(folder + "/other-name.bmp"), kOld);
  ExpectEverySaveFails(Cap(4096));
  EXPECT_EQ(Read(folder + "/other-name.bmp"), kOld);
}

// A folder the user may not write takes no new file: the target is written in place.
TEST_F(FailedSaveTest, UnwritableFolderInPlaceKeepsTheOldFile) {
  Write(Target(), kOld);
  ::chmod(folder.c_str(), 0555);
  if (::access(folder.c_str(), W_OK) == 0) {
    ::chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "folder permissions do not bind this process (the superuser's; the inode test covers it)";
  }
  ExpectEverySaveSucceeds();
  ExpectEverySaveFails(Cap(4096));
  ::chmod(folder.c_str(), 0755);
}

// A new file that could not be saved is not left behind.
TEST_F(FailedSaveTest, NewTargetThatFailsIsNotLeftBehind) {
  std::unique_ptr<SmallFileSystem> small = MountSmall(8);
  if (!small) GTEST_SKIP() << "no small file system can be mounted here";
  fs::remove(Target());
  small->FillRoom();
  const std::set<std::string> before = Entries(folder);
  EXPECT_FALSE(ReplaceFileContents(Target(), kNew));
  EXPECT_EQ(Entries(folder), before);
}

// The standard error line names the file and the reason.
TEST_F(FailedSaveTest, FailureIsWrittenToStandardError) {
  Write(Target(), kOld);
  ::testing::internal::CaptureStderr();
  {
    const FileSizeCap cap(4096);
    EXPECT_FALSE(ReplaceFileContents(Target(), kNew));
  }
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(line, "the file could not be saved: " + Target() + ": " + std::strerror(EFBIG) + "\n");
}

}  // namespace
}  // namespace rokuro::testing
