// Save3DPack and Load3DPack on a stand-in for the open byte file, and the order of their errors.
#include <vector>

#include "engine/error_number.h"
#include "files/byte_file.h"
#include "pack_test_fixture.h"
#include "render3d/pack_commands.h"
#include "render3d/pack_file_commands.h"

namespace rokuro {

// The open byte file, in memory: bytes and a position, open for reading or writing.
struct FakeByteFile {
  // Whether the file is closed or open for reading or writing; the functions below act only in the
  // matching mode.
  ByteFileMode mode = ByteFileMode::kClosed;
  std::vector<uint8_t> bytes;
  // The byte index that the next write goes to; reads and length queries move it to the end of
  // what they covered.
  size_t position = 0;
};
// One file shared by all tests; PackFileTest::SetUp closes it so that no test sees the state a
// previous test left.
FakeByteFile fakeFile;

ByteFileMode OpenByteFileMode() { return fakeFile.mode; }

// Gives -1 when no file is open. Otherwise it reports the size and, as a side effect, moves the
// position to the end.
int64_t ByteFileLength() {
  if (fakeFile.mode == ByteFileMode::kClosed) return -1;
  fakeFile.position = fakeFile.bytes.size();
  return static_cast<int64_t>(fakeFile.bytes.size());
}

// Copies at most what is left after the offset. For example, a 30-byte file read 48 bytes from 0
// gives 30, and an offset past the end gives 0. A file that is not open for reading, or a negative
// offset, also gives 0. The position ends just after the bytes copied.
size_t ReadByteFileAt(int64_t offset, std::span<uint8_t> out) {
  if (fakeFile.mode != ByteFileMode::kRead || offset < 0) return 0;
  const size_t start = std::min(static_cast<size_t>(offset), fakeFile.bytes.size());
  const size_t count = std::min(out.size(), fakeFile.bytes.size() - start);
  std::copy_n(fakeFile.bytes.begin() + start, count, out.begin());
  fakeFile.position = start + count;
  return count;
}

// Overwrites from the current position, growing the buffer when the write runs past its end, so
// saves made one after another append. In any mode other than writing it writes nothing and
// returns false.
bool WriteByteFileAtCurrent(std::span<const uint8_t> bytes) {
  if (fakeFile.mode != ByteFileMode::kWrite) return false;
  if (fakeFile.bytes.size() < fakeFile.position + bytes.size()) fakeFile.bytes.resize(fakeFile.position + bytes.size());
  std::copy(bytes.begin(), bytes.end(), fakeFile.bytes.begin() + fakeFile.position);
  fakeFile.position += bytes.size();
  return true;
}

// Resets the mode to closed, empties the bytes and sets the position to 0.
void CloseByteFile() { fakeFile = {}; }

namespace testing {
namespace {

class PackFileTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    CloseByteFile();
  }
  // Replaces the whole file and rewinds it to position 0.
  void Open(ByteFileMode mode, std::vector<uint8_t> bytes = {}) { fakeFile = {mode, std::move(bytes), 0}; }
  std::vector<int32_t> Values(int n) {
    const std::span<const int32_t> v = packs.pack[n].Triangles();
    return {v.begin(), v.end()};
  }
};

// Pack 0 gives 24 bytes, pack 1 gives 48 and the empty pack 2 gives none, so the file holds 72
// bytes. Loading it into pack 2 (room 5) reads all three triangles. 40000 was stored as 0x9C40 and
// so comes back as -25536. The load keeps pack 2's rotation and position.
TEST_F(PackFileTest, SaveWritesAtThePositionAndLoadReadsTheWholeFile) {
  Run(Create3DPack, "0,1");
  Run(Create3DPack, "1,2");
  Run(Create3DPack, "2,5");
  Run(Add3DPack, "0,1,2,3,4,5,6,7,8,9,255,128,0");
  Run(Add3DPack, "1,-1,40000,0,0,0,0,0,0,0,1,1,1");
  Run(Add3DPack, "1,7,7,7,7,7,7,7,7,7,7,7,7");
  Open(ByteFileMode::kWrite);
  EXPECT_EQ(Run(Save3DPack, "0"), kNoError);
  EXPECT_EQ(fakeFile.bytes,
            (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06,
                                  0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0xFF, 0x00, 0x80, 0x00, 0x00}));
  EXPECT_EQ(Run(Save3DPack, "1"), kNoError);
  EXPECT_EQ(Run(Save3DPack, "2"), kNoError);  // empty: writes nothing
  ASSERT_EQ(fakeFile.bytes.size(), 72u);

  Open(ByteFileMode::kRead, fakeFile.bytes);
  packs.pack[2].rotation = {1, 2, 3};
  packs.pack[2].position = {4, 5, 6};
  EXPECT_EQ(Run(Load3DPack, "2"), kNoError);
  EXPECT_EQ(packs.pack[2].count, 3);
  EXPECT_EQ(Values(2), (std::vector<int32_t>{1,  2,      3, 4, 5, 6, 7, 8, 9, 255, 128, 0,  //
                                             -1, -25536, 0, 0, 0, 0, 0, 0, 0, 1,   1,   1,  //
                                             7,  7,      7, 7, 7, 7, 7, 7, 7, 7,   7,   7}));
  EXPECT_EQ(packs.pack[2].rotation.y, 2);
  EXPECT_EQ(packs.pack[2].position.z, 6);
  EXPECT_EQ(fakeFile.position, 72u);
}

// Every case first fakes a count of 1 with the value 99 to show whether the load replaced the
// pack. A 0-byte file empties the pack, and 30 bytes hold one whole triangle. A 241-byte file, one
// byte more than ten triangles, is refused as full for a room of 10, and the pack is left as it
// was.
TEST_F(PackFileTest, LoadCountsWholeTrianglesThatFit) {
  struct Case {
    size_t fileSize;
    int room;
    uint8_t error;
    int32_t count;
  } cases[] = {{0, 2, kNoError, 0}, {30, 2, kNoError, 1}, {240, 10, kNoError, 10}, {241, 10, kErrPackFull, 1}};
  for (const Case& c : cases) {
    ResetPacks();
    Run(Create3DPack, "0," + std::to_string(c.room));
    packs.pack[0].count = 1;
    packs.pack[0].values[0] = 99;
    std::vector<uint8_t> bytes(c.fileSize);
    // Each big-endian pair holds its own index, so value k reads back as k. The largest index in
    // any case is 119, which fits in the low byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) bytes[i + 1] = static_cast<uint8_t>(i / 2);
    Open(ByteFileMode::kRead, bytes);
    EXPECT_EQ(Run(Load3DPack, "0"), c.error) << c.fileSize;
    EXPECT_EQ(packs.pack[0].count, c.count) << c.fileSize;
    if (c.error) {
      EXPECT_EQ(packs.pack[0].values[0], 99) << c.fileSize;
      continue;
    }
    // In the 30-byte case this also checks values 12 to 14, which come after the one whole
    // triangle.
    for (size_t i = 0; i < c.fileSize / 2; ++i) EXPECT_EQ(packs.pack[0].values[i], static_cast<int32_t>(i));
  }
}

// The pack is checked before the file. 300 is refused even with a file open. Pack 5 is in range
// but was never created, and it is refused even with no file open. Only the created pack 0 reaches
// the open-file check. In every case pack 0 keeps its count of 0.
TEST_F(PackFileTest, ErrorsComeInTheOrderPackThenFile) {
  Run(Create3DPack, "0,1");
  struct Case {
    CommandHandler command;
    const char* args;
    bool fileOpen;
    uint8_t error;
  } cases[] = {{Save3DPack, "300", true, kErrPackNumber}, {Load3DPack, "300", true, kErrPackNumber},
               {Save3DPack, "5", false, kErrPackNumber},  {Load3DPack, "5", false, kErrPackNumber},
               {Save3DPack, "0", false, kErrNoOpenFile},  {Load3DPack, "0", false, kErrNoOpenFile},
               {Load3DPack, "x", true, kErrUndefinedName}};
  for (const Case& c : cases) {
    if (c.fileOpen)
      Open(ByteFileMode::kRead, std::vector<uint8_t>(24, 1));
    else
      CloseByteFile();
    EXPECT_EQ(Run(c.command, c.args), c.error) << c.args;
    EXPECT_EQ(packs.pack[0].count, 0) << c.args;
  }
}

// A file open for writing gives back nothing: the pack keeps its triangles.
TEST_F(PackFileTest, LoadFromAFileThatCannotBeReadKeepsThePack) {
  Run(Create3DPack, "0,2");
  Run(Add3DPack, "0,1,2,3,4,5,6,7,8,9,1,2,3");
  Open(ByteFileMode::kWrite, std::vector<uint8_t>(24, 0x11));
  // In write mode ReadByteFileAt returns 0, and the load reports kErrFileOpen instead of emptying
  // the pack.
  EXPECT_EQ(Run(Load3DPack, "0"), kErrFileOpen);
  EXPECT_EQ(Values(0), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}));
}

}  // namespace
}  // namespace testing
}  // namespace rokuro
