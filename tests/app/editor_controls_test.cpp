// The editor's buttons and bars: moving and scaling the whole profile, the colour and view bars, and
// the number of corners of the revolution.
#include <algorithm>

#include "editor_harness.h"

namespace rokuro::testing {
namespace {

class EditorControlsTest : public EditorTest {};

struct MoveCase {
  const char* button;
  int dx, dy;  // for a step of 1
};

class EditorMoveTest : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EditorMoveTest, MovesEveryPointByTheStep) {
  const MoveCase& move = GetParam();
  for (int step : {1, 4}) {
    SCOPED_TRACE("step " + std::to_string(step));
    if (step == 4) Click("Baisoku");
    Profile expected = CurrentProfile();
    for (Point& point : expected) {
      point.x += move.dx * step;
      point.y += move.dy * step;
    }
    Click(move.button);
    ExpectProfileNear(CurrentProfile(), expected);
    EXPECT_EQ(Mesh().count, 16 * 6 * 2);
  }
  ExpectHealthy();
}

// Each button stops every point at its border: x 24 and 280, y 152 and 570. A point above 152 (the
// drag reaches 116) jumps down to 152 with Up.
TEST_P(EditorMoveTest, StopsAtTheBorder) {
  const MoveCase& move = GetParam();
  Profile profile = CurrentProfile();
  profile[2] = {move.dx < 0 ? 26.0 : 278.0, move.dy < 0 ? 154.0 : 568.0, 1};
  profile[9] = {move.dx < 0 ? 25.5 : 279.5, move.dy < 0 ? 120.0 : 569.0, 1};
  SetProfile(profile);
  Click("Baisoku");
  Click(move.button);
  const Profile moved = CurrentProfile();
  const double borderX = move.dx < 0 ? 24 : 280;
  const double borderY = move.dy < 0 ? 152 : 570;
  for (int i : {2, 9}) {
    SCOPED_TRACE("point " + std::to_string(i));
    if (move.dx != 0) {
      EXPECT_EQ(moved[i].x, borderX);
    }
    if (move.dy != 0) {
      EXPECT_EQ(moved[i].y, borderY);
    }
  }
  ExpectHealthy();
}

INSTANTIATE_TEST_SUITE_P(Buttons, EditorMoveTest,
                         ::testing::Values(MoveCase{"Left", -1, 0}, MoveCase{"Right", 1, 0}, MoveCase{"Up", 0, -1},
                                           MoveCase{"Down", 0, 1}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.button; });

TEST_F(EditorControlsTest, CheckBoxTogglesTheStepAndItsMark) {
  QAbstractButton* box = ControlWidget<QAbstractButton>("Baisoku");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  Click("Baisoku");
  EXPECT_EQ(Var("mvsp"), 4);
  EXPECT_TRUE(box->isChecked());
  Click("Baisoku");
  EXPECT_EQ(Var("mvsp"), 1);
  EXPECT_FALSE(box->isChecked());
  ExpectHealthy();
}

struct ScaleCase {
  const char* what;
  const char* xText;
  const char* yText;
  double w, h;  // the factors that count
};

class EditorScaleTest : public EditorTest, public ::testing::WithParamInterface<ScaleCase> {};

// Every point is scaled about x 24 and y 360, then kept inside x 24..280 and y 152..570.
TEST_P(EditorScaleTest, ScalesAboutTheAxisAndLine360) {
  const ScaleCase& scale = GetParam();
  Profile expected = CurrentProfile();
  for (Point& point : expected) {
    point.x = std::clamp((point.x - 24) * scale.w + 24, 24.0, 280.0);
    point.y = std::clamp((point.y - 360) * scale.h + 360, 152.0, 570.0);
  }
  TypeInto("X_size", scale.xText);
  TypeInto("Y_size", scale.yText);
  Click("SetOK");
  ExpectProfileNear(CurrentProfile(), expected);
  EXPECT_EQ(Mesh().count, 16 * 6 * 2);
  ExpectHealthy();
}

INSTANTIATE_TEST_SUITE_P(Factors, EditorScaleTest,
                         ::testing::Values(ScaleCase{"WiderAndFlatter", "2", "0.5", 2, 0.5},
                                           ScaleCase{"TallerPastTheBorders", "1.5", "3", 1.5, 3},
                                           ScaleCase{"ZeroCountsAsOne", "0", "0", 1, 1},
                                           ScaleCase{"NegativeCountsAsOne", "-2", "-0.5", 1, 1},
                                           ScaleCase{"NoNumberCountsAsOne", "abc", "", 1, 1},
                                           ScaleCase{"OneSideBad", "x", "0.25", 1, 0.25}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.what; });

// Each colour bar sets its component of the model; the mesh takes it at once.
TEST_F(EditorControlsTest, ColourBarsColourTheMesh) {
  struct Bar {
    const char* name;
    const char* variable;
    int value;  // index of the component within a triangle
  };
  for (const Bar& bar : {Bar{"RCol", "cr", 9}, Bar{"GCol", "cg", 10}, Bar{"BCol", "cb", 11}}) {
    SCOPED_TRACE(bar.name);
    for (int position : {0, 37, 255}) {
      ScrollTo(bar.name, position);
      EXPECT_EQ(Var(bar.variable), position);
      const auto values = Mesh().Triangles();
      ASSERT_EQ(Mesh().count, 16 * 6 * 2);
      for (int t = 0; t < Mesh().count; ++t) ASSERT_EQ(values[t * kTriangleValues + bar.value], position);
    }
  }
  ExpectHealthy();
}

// The view bars turn the mesh 2 degrees a step; the profile and mesh stay as they are.
TEST_F(EditorControlsTest, ViewBarsTurnTheMesh) {
  ScrollTo("X_Kaitenn", 45);
  EXPECT_NEAR(Mesh().rotation.x, 90, 1e-6);
  EXPECT_NEAR(Mesh().rotation.y, 160, 1e-6);
  ScrollTo("Y_Kaitenn", 180);
  EXPECT_NEAR(Mesh().rotation.x, 90, 1e-6);
  EXPECT_NEAR(Mesh().rotation.y, 360, 1e-6);
  EXPECT_EQ(Mesh().count, 16 * 6 * 2);
  ExpectHealthy();
}

// Every enabled edge becomes `kaku` quads of two triangles; 18 corners of 16 edges fill 576 of the
// pack's 586 places.
TEST_F(EditorControlsTest, CornerCountSetsTheRingSize) {
  ASSERT_EQ(Mesh().TriangleCapacity(), 18 * 16 * 2 + 10);
  struct Corners {
    int entry;
    bool oneEdgeOff;
    int triangles;
  };
  for (const Corners& corners :
       {Corners{15, false, 576}, Corners{0, false, 96}, Corners{15, true, 540}, Corners{7, true, 300}}) {
    SCOPED_TRACE("entry " + std::to_string(corners.entry));
    Profile profile = StartProfile();
    if (corners.oneEdgeOff) profile[6].enabled = 0;
    SetProfile(profile);
    Choose("Kado", corners.entry);
    EXPECT_EQ(Var("kaku"), corners.entry + 3);
    EXPECT_EQ(Mesh().count, corners.triangles);
  }
  ExpectHealthy();
}

// A ring of 4 corners around an edge at distance 76 from the axis: the quads' corners lie on the
// circle, a quarter turn apart, starting half a step (45 degrees) round.
TEST_F(EditorControlsTest, RingVerticesLieOnTheCircle) {
  Profile profile = StartProfile();
  for (Point& point : profile) point.enabled = 0;
  profile[0] = {100, 340, 1};
  profile[1] = {100, 400, 0};
  SetProfile(profile);
  Choose("Kado", 1);
  ASSERT_EQ(Mesh().count, 8);
  const auto values = Mesh().Triangles();
  for (int t = 0; t < 8; ++t) {
    SCOPED_TRACE("triangle " + std::to_string(t));
    for (int v = 0; v < 3; ++v) {
      const int32_t* vertex = &values[t * kTriangleValues + v * 3];
      EXPECT_NEAR(std::hypot(vertex[0], vertex[2]), 76, 1.5);
      EXPECT_TRUE(vertex[1] == 0 || vertex[1] == 60) << vertex[1];
    }
  }
  // The first triangle: (x+p, edge start), (x, edge start), (x, edge end) with x = 45, p = 90.
  EXPECT_NEAR(values[0], -CosDeg(135) * 76, 1);
  EXPECT_NEAR(values[2], SinDeg(135) * 76, 1);
  EXPECT_NEAR(values[3], -CosDeg(45) * 76, 1);
  EXPECT_EQ(values[7], 60);
  ExpectHealthy();
}

}  // namespace
}  // namespace rokuro::testing
