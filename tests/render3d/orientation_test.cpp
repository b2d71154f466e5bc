// Local turns and the angles they leave, the vertex rotation, and local and world moves.
#include <cmath>
#include <vector>

#include "engine/error_number.h"
#include "pack_test_fixture.h"
#include "render3d/orientation.h"
#include "render3d/pack_commands.h"
#include "render3d/vertex_turn.h"

namespace rokuro::testing {
namespace {

class PackOrientationTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_EQ(Run(Create3DPack, "0,1"), kNoError);
    ASSERT_EQ(Run(Add3DPack, "0,0,0,0,1,0,0,0,1,0,9,9,9"), kNoError);
  }
  Pack& pack = packs.pack[0];
};

// M = Rz(z)·Rx(x)·Ry(y) of the stored angles, applied to v.
Vector3 ByStoredAngles(Vector3 v, Vector3 angles) {
  return TurnZ(TurnX(TurnY(v, angles.y * kDegree), angles.x * kDegree), angles.z * kDegree);
}

void ExpectNear(Vector3 actual, Vector3 expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PackOrientationTest, ATurnAboutZFromRestGivesZ30X0Y360) {
  Run(Set3DLocalRotateX, "0,77");
  Run(Reset3DRotate, "0");
  EXPECT_EQ(Run(Set3DLocalRotateZ, "0,30"), kNoError);
  EXPECT_NEAR(pack.rotation.z, 30, 1e-9);
  EXPECT_NEAR(pack.rotation.x, 0, 1e-9);
  EXPECT_NEAR(pack.rotation.y, 360, 1e-9);
}

TEST_F(PackOrientationTest, TwoQuarterTurnsAboutYMakeAHalfTurn) {
  Run(Set3DLocalRotateY, "0,90");
  Run(Set3DLocalRotateY, "0,90");
  EXPECT_NEAR(pack.rotation.y, 180, 1e-6);
}

// Whatever the turns, the stored angles stand for the product of the turns, each applied before
// the orientation so far: M·R(a1)·R(a2)·...
TEST_F(PackOrientationTest, StoredAnglesComposeTheTurnsOnThePacksOwnAxes) {
  struct Turn {
    CommandHandler command;
    Axis axis;
    int degrees;
  };
  const std::vector<std::vector<Turn>> sequences = {
      {{Set3DLocalRotateX, Axis::kX, 60}, {Set3DLocalRotateY, Axis::kY, 160}},  // the editor's view
      {{Set3DLocalRotateY, Axis::kY, -45}, {Set3DLocalRotateX, Axis::kX, 30}, {Set3DLocalRotateZ, Axis::kZ, 100}},
      {{Set3DLocalRotateX, Axis::kX, 90}, {Set3DLocalRotateY, Axis::kY, 30}},  // y axis turned onto z
      {{Set3DLocalRotateZ, Axis::kZ, 370}, {Set3DLocalRotateX, Axis::kX, -200}, {Set3DLocalRotateY, Axis::kY, 1}},
  };
  const Vector3 probes[] = {{1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}, {300, -700, 200}};
  for (const auto& sequence : sequences) {
    Run(Reset3DRotate, "0");
    for (const Turn& turn : sequence) Run(turn.command, "0," + std::to_string(turn.degrees));
    for (const Vector3& probe : probes) {
      Vector3 expected = probe;
      for (auto t = sequence.rbegin(); t != sequence.rend(); ++t) {
        const double radians = t->degrees * kDegree;
        expected = t->axis == Axis::kX   ? TurnX(expected, radians)
                   : t->axis == Axis::kY ? TurnY(expected, radians)
                                         : TurnZ(expected, radians);
      }
      ExpectNear(ByStoredAngles(probe, pack.rotation), expected, 1e-6);
    }
    for (const double angle : {pack.rotation.x, pack.rotation.y, pack.rotation.z}) {
      EXPECT_GE(angle, 0);
      EXPECT_LE(angle, 360);
    }
  }
}

// With the y axis turned exactly onto z, the z angle cannot be told from the y angle; it is kept
// at 0 and the y angle carries the turn.
TEST(PackAngleRecoveryTest, YAxisAlongZKeepsZAtZero) {
  const Vector3 cases[][2] = {
      {{40000, 0, 0}, {0, 0, 40000}}, {{0, 40000, 0}, {0, 0, 40000}}, {{0, -40000, 0}, {0, 0, -40000}}};
  for (const auto& [a, b] : cases) {
    const Vector3 angles = RecoverAngles(a, b);
    EXPECT_EQ(angles.z, 0);
    EXPECT_FALSE(std::isnan(angles.x) || std::isnan(angles.y));
    ExpectNear(ByStoredAngles({40000, 0, 0}, angles), a, 1e-5);
    ExpectNear(ByStoredAngles({0, 40000, 0}, angles), b, 1e-5);
  }
}

TEST(PackVertexTurnTest, AnglesAreTakenModulo360AndResultsTruncatedTowardZero) {
  const Vertex v{100, 0, 0};
  EXPECT_EQ(TurnVertex(MakeVertexTurn(0, 30, 0), v), (Vertex{86, 0, -49}));
  // The degree constant is a little less than pi / 180: 2 sin 150 is just above 1, 2 sin 210 just above -1.
  EXPECT_EQ(TurnVertex(MakeVertexTurn(0, 150, 0), {0, 0, 2}), (Vertex{1, 0, -1}));
  EXPECT_EQ(TurnVertex(MakeVertexTurn(0, 210, 0), {0, 0, 2}), (Vertex{0, 0, -1}));
  const int equal[][2] = {{-30, 330}, {390, 30}, {-720, 0}, {2147483647, 2147483647 % 360}};
  for (const auto& [angle, same] : equal) {
    const Vertex p{123, -456, 789};
    EXPECT_EQ(TurnVertex(MakeVertexTurn(angle, angle, angle), p), TurnVertex(MakeVertexTurn(same, same, same), p))
        << angle;
  }
}

TEST_F(PackOrientationTest, LocalMovesFollowTheWholeDegreeTurn) {
  Run(Set3DLocalPosY, "0,100");
  EXPECT_EQ(pack.position.x, 0);
  EXPECT_EQ(pack.position.y, 100);
  EXPECT_EQ(pack.position.z, 0);
  Run(Reset3DPos, "0");
  pack.rotation = {0, 30.9, 0};  // truncated to 30
  Run(Set3DLocalPosX, "0,100");
  EXPECT_EQ(pack.position.x, 86);
  EXPECT_EQ(pack.position.z, -49);
}

TEST_F(PackOrientationTest, WorldMovesAddAndResetClears) {
  pack.rotation = {10, 20, 30};
  Run(Set3DWorldPosZ, "0,50");
  Run(Set3DWorldPosX, "0,-7");
  EXPECT_EQ(pack.position.z, 50);
  EXPECT_EQ(pack.position.x, -7);
  Run(Reset3DPos, "0");
  EXPECT_EQ(pack.position.x, 0);
  EXPECT_EQ(pack.position.z, 0);
  EXPECT_EQ(pack.rotation.y, 20);
}

}  // namespace
}  // namespace rokuro::testing
