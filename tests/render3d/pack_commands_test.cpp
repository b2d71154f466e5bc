// Creating, filling, clearing and resetting packs through their commands, and their limits.
#include <vector>

#include "engine/error_number.h"
#include "pack_test_fixture.h"
#include "render3d/pack_commands.h"

namespace rokuro::testing {
namespace {

// One triangle's twelve values: the nine vertex coordinates, then red, green and blue.
const char kTriangle[] = "1,2,3,4,5,6,7,8,9,255,128,0";

std::string AddArgs(int n, std::string_view triangle = kTriangle) {
  return std::to_string(n) + "," + std::string(triangle);
}

class PackCommandsTest : public PackTest {};

// A copy of the pack's triangle slots, which the tests expect to hold twelve values for each
// triangle added.
std::vector<int32_t> Values(const Pack& pack) { return {pack.Triangles().begin(), pack.Triangles().end()}; }

// Pack 0 is made with room for 2 triangles and given one. Every refused Create3DPack must leave
// that pack's capacity and values alone and must not create pack 1. "1,0" succeeds yet still
// leaves pack 1 uncreated.
TEST_F(PackCommandsTest, CreateFailuresLeaveThePackAsItWas) {
  ASSERT_EQ(Run(Create3DPack, "0,2"), kNoError);
  ASSERT_EQ(Run(Add3DPack, AddArgs(0)), kNoError);
  struct Case {
    const char* args;
    uint8_t error;
  } cases[] = {
      {"0,10", kErrPackExists}, {"256,10", kErrPackNumber},      {"-1,10", kErrPackNumber},
      {"1,-1", kErrPackMemory}, {"1,200000000", kErrPackMemory},  // 12 slots each no longer fit 32 bits
      {"1,0", kNoError},                                          // room for nothing: pack 1 stays not created
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(Create3DPack, c.args), c.error) << c.args;
    // 2 triangles of 12 slots each give 24.
    EXPECT_EQ(packs.pack[0].capacity, 24) << c.args;
    EXPECT_EQ(Values(packs.pack[0]), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 128, 0})) << c.args;
    EXPECT_FALSE(packs.pack[1].Created()) << c.args;
  }
  // A pack that was never created answers Add3DPack with the same error as a number outside the
  // table.
  EXPECT_EQ(Run(Add3DPack, AddArgs(1)), kErrPackNumber);
}

// Room 2 takes exactly two adds; the third is refused as full and the count stays 2. The second
// add shows how values are stored: 300 is kept as it is, not cut to 8 bits, and 2.9 and -2.9 are
// truncated towards zero to 2 and -2.
TEST_F(PackCommandsTest, AddFillsThePackUpToItsRoomAndNoFurther) {
  ASSERT_EQ(Run(Create3DPack, "7,2"), kNoError);
  EXPECT_EQ(Run(Add3DPack, AddArgs(7)), kNoError);
  EXPECT_EQ(Run(Add3DPack, "7,-1,-2,-3,-4,-5,-6,-7,-8,-9,300,2.9,-2.9"), kNoError);
  EXPECT_EQ(Run(Add3DPack, AddArgs(7)), kErrPackFull);
  EXPECT_EQ(packs.pack[7].count, 2);
  EXPECT_EQ(Values(packs.pack[7]), (std::vector<int32_t>{1,  2,  3,  4,  5,  6,  7,  8,  9,  255, 128, 0,  //
                                                         -1, -2, -3, -4, -5, -6, -7, -8, -9, 300, 2,   -2}));
}

// "nothing" is not a defined name, so the call fails. It adds nothing, not even the eight values
// read before it.
TEST_F(PackCommandsTest, AFailingArgumentAddsNothing) {
  ASSERT_EQ(Run(Create3DPack, "0,2"), kNoError);
  EXPECT_EQ(Run(Add3DPack, "0,1,2,3,4,5,6,7,8,nothing,1,2,3"), kErrUndefinedName);
  EXPECT_EQ(packs.pack[0].count, 0);
}

TEST_F(PackCommandsTest, PackNumbersOutsideTheTableAreError40Everywhere) {
  const CommandHandler commands[] = {Add3DPack,         Clear3DPack,       Reset3DRotate,     Reset3DPos,
                                     Set3DLocalRotateX, Set3DLocalRotateY, Set3DLocalRotateZ, Set3DLocalPosX,
                                     Set3DLocalPosY,    Set3DLocalPosZ,    Set3DWorldPosX,    Set3DWorldPosY,
                                     Set3DWorldPosZ};
  for (const char* n : {"256", "-1", "2147483647"}) {
    for (CommandHandler command : commands) {
      // Each handler gets a full Add-style argument list, so the out-of-range pack number is the
      // only thing wrong with the call.
      EXPECT_EQ(Run(command, AddArgs(0).replace(0, 1, n)), kErrPackNumber) << n;
    }
  }
}

// Clear3DPack sets the count to 0 and zeroes the rotation and the position, but the pack stays
// created. The next add therefore succeeds and its values start again at the first slot.
TEST_F(PackCommandsTest, ClearEmptiesAndResetsButKeepsThePackCreated) {
  ASSERT_EQ(Run(Create3DPack, "3,1"), kNoError);
  ASSERT_EQ(Run(Add3DPack, AddArgs(3)), kNoError);
  Run(Set3DLocalRotateX, "3,40");
  Run(Set3DWorldPosZ, "3,50");
  EXPECT_EQ(Run(Clear3DPack, "3"), kNoError);
  const Pack& pack = packs.pack[3];
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(pack.rotation.x, 0);
  EXPECT_EQ(pack.position.z, 0);
  EXPECT_EQ(Run(Add3DPack, AddArgs(3, "9,9,9,9,9,9,9,9,9,1,1,1")), kNoError);
  EXPECT_EQ(Values(pack), (std::vector<int32_t>{9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 1, 1}));
}

// An empty pack (3) and a pack that was never created (9) both accept every turn and move without
// an error, and their angles and positions stay unchanged. The two resets still zero them.
TEST_F(PackCommandsTest, PacksWithoutTrianglesIgnoreTurnsAndMovesButNotResets) {
  ASSERT_EQ(Run(Create3DPack, "3,4"), kNoError);  // created, empty; pack 9 never created
  const CommandHandler steps[] = {Set3DLocalRotateX, Set3DLocalRotateY, Set3DLocalRotateZ,
                                  Set3DLocalPosX,    Set3DLocalPosY,    Set3DLocalPosZ,
                                  Set3DWorldPosX,    Set3DWorldPosY,    Set3DWorldPosZ};
  for (const int n : {3, 9}) {
    Pack& pack = packs.pack[n];
    pack.rotation = {10, 20, 30};
    pack.position = {1, 2, 3};
    for (CommandHandler step : steps) EXPECT_EQ(Run(step, std::to_string(n) + ",45"), kNoError);
    EXPECT_EQ(pack.rotation.x, 10);
    EXPECT_EQ(pack.rotation.z, 30);
    EXPECT_EQ(pack.position.y, 2);
    EXPECT_EQ(Run(Reset3DRotate, std::to_string(n)), kNoError);
    EXPECT_EQ(Run(Reset3DPos, std::to_string(n)), kNoError);
    EXPECT_EQ(pack.rotation.y, 0);
    EXPECT_EQ(pack.position.x, 0);
  }
}

// Set3DCenter truncates the fractional 246.7 to 246 and stores the negative eye distance as given.
TEST_F(PackCommandsTest, Set3DCenterSetsTheViewForAllPacks) {
  EXPECT_EQ(Run(Set3DCenter, "244,246.7,-5"), kNoError);
  EXPECT_EQ(packs.view.centreX, 244);
  EXPECT_EQ(packs.view.centreY, 246);
  EXPECT_EQ(packs.view.eyeDistance, -5);
}

// After ResetPacks the view is back to 100,100,1000. Pack 0 is no longer created, so adding to it
// fails, while creating it again works.
TEST_F(PackCommandsTest, ResetPacksFreesEveryPackAndRestoresTheView) {
  ASSERT_EQ(Run(Create3DPack, "0,4"), kNoError);
  ASSERT_EQ(Run(Add3DPack, AddArgs(0)), kNoError);
  Run(Set3DCenter, "1,2,3");
  ResetPacks();
  EXPECT_FALSE(packs.pack[0].Created());
  EXPECT_EQ(packs.pack[0].count, 0);
  EXPECT_EQ(packs.view.centreX, 100);
  EXPECT_EQ(packs.view.centreY, 100);
  EXPECT_EQ(packs.view.eyeDistance, 1000);
  EXPECT_EQ(Run(Add3DPack, AddArgs(0)), kErrPackNumber);
  EXPECT_EQ(Run(Create3DPack, "0,4"), kNoError);
}

}  // namespace
}  // namespace rokuro::testing
