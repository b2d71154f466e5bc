// The preset dialog: each of the seven shapes through the list and OK, and the cancel button.
#include <QTemporaryDir>

#include <cmath>

#include "editor_harness.h"

namespace rokuro::testing {
namespace {

const char* const kPresetNames[] = {
    "ドーナッツ型（１６データ）",
    "ドーナッツ型（８データ）",
    "ドーナッツ型（４データ）",
    "たま型（１６データ）",
    "たま型（８データ）",
    "多角すい",
    "多角柱",
};
constexpr int kPresets = 7;

// Points parked off the shape, with their edges disabled.
void Park(Profile& profile, int from, double (*x)(int), double (*y)(int)) {
  for (int i = from; i < kPoints; ++i) profile[i] = {x(i), y(i), 0};
}

Profile PresetProfile(int n) {
  Profile p;
  switch (n) {
    case 0:  // a circle of 16 points
      for (int i = 0; i < kPoints; ++i) p[i] = {CosDeg(22.5 * i) * 40 + 100, SinDeg(22.5 * i) * 40 + 340, 1};
      break;
    case 1:  // a circle of 8 edges: point 8 on point 0
      for (int i = 0; i <= 8; ++i) p[i] = {CosDeg(45.0 * i) * 40 + 100, SinDeg(45.0 * i) * 40 + 340, 1};
      Park(
          p, 9, [](int) { return 180.0; }, [](int i) { return 150.0 + 20 * i; });
      p[8].enabled = 0;
      break;
    case 2:  // a square on its corner
      p[0] = {140, 340, 1};
      p[1] = {100, 380, 1};
      p[2] = {60, 340, 1};
      p[3] = {100, 300, 1};
      p[4] = {140, 340, 0};
      Park(
          p, 5, [](int) { return 180.0; }, [](int i) { return 150.0 + 20 * i; });
      break;
    case 3:  // a half circle on the axis
      for (int i = 0; i < kPoints; ++i) p[i] = {CosDeg(12.0 * i - 90) * 80 + 24, SinDeg(12.0 * i - 90) * 80 + 340, 1};
      break;
    case 4:  // a half circle of 8 points
      for (int i = 0; i < 8; ++i) {
        p[i] = {CosDeg(360.0 / 14 * i - 90) * 80 + 24, SinDeg(360.0 / 14 * i - 90) * 80 + 340, 1};
      }
      p[8] = {24, 260, 0};
      Park(
          p, 9, [](int) { return 180.0; }, [](int i) { return 20.0 * i - 50; });
      break;
    case 5:  // a cone
      p[0] = {24, 240, 1};
      p[1] = {90, 440, 1};
      p[2] = {24, 440, 1};
      p[3] = {24, 240, 0};
      Park(
          p, 4, [](int i) { return 24.0 + 10 * i; }, [](int i) { return 240.0 - 5 * i; });
      break;
    case 6:  // a prism
      p[0] = {24, 240, 1};
      p[1] = {90, 240, 1};
      p[2] = {90, 440, 1};
      p[3] = {24, 440, 1};
      p[4] = {24, 240, 0};
      Park(
          p, 5, [](int i) { return 24.0 + 10 * i; }, [](int i) { return 240.0 - 5 * i; });
      break;
  }
  return p;
}

class EditorPresetTest : public EditorTest {
 protected:
  void OpenPresets() {
    Click("ID_new");
    ASSERT_TRUE(DialogOpen());
    ASSERT_EQ(dialog.name, "ID_new_Dlg");
  }
};

TEST_F(EditorPresetTest, DialogListsTheSevenShapes) {
  const int mainControls = controls.count;
  OpenPresets();
  EXPECT_EQ(dialog.window->frame->windowTitle(), QString::fromUtf8("新規作成"));
  QComboBox* list = ControlWidget<QComboBox>("ID_type");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), kPresets);
  for (int n = 0; n < kPresets; ++n) EXPECT_EQ(list->itemText(n), QString::fromUtf8(kPresetNames[n])) << n;
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(controls.count, mainControls + 3);
  Click("ID_cancel");
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(controls.count, mainControls);
  ExpectHealthy();
}

class EditorEachPresetTest : public EditorPresetTest, public ::testing::WithParamInterface<int> {};

// A preset replaces the profile and keeps the corners, the colour and the view.
TEST_P(EditorEachPresetTest, OkSetsTheChosenShape) {
  const int n = GetParam();
  Choose("Kado", 2);  // 5 corners
  ScrollTo("GCol", 20);
  ScrollTo("X_Kaitenn", 10);
  const int mainControls = controls.count;

  OpenPresets();
  Choose("ID_type", n);
  Click("ID_ok");
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(controls.count, mainControls);

  const Profile expected = PresetProfile(n);
  ExpectProfileNear(CurrentProfile(), expected);
  EXPECT_EQ(Var("kaku"), 5);
  EXPECT_EQ(Var("cg"), 20);
  EXPECT_EQ(ScrollPosition("X_Kaitenn"), 10);
  EXPECT_EQ(Mesh().count, EnabledEdges(expected) * 5 * 2);
  ExpectHealthy();

  // The editor opens what it saves: the shape comes back with the fractions of its points cut.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Profile cut = CurrentProfile();
  for (Point& point : cut) point = {std::trunc(point.x), std::trunc(point.y), point.enabled};
  AnswerFileDialogWith(folder.filePath("preset.dat"));
  MenuItem("ID_save");
  SetProfile(StartProfile());
  AnswerFileDialogWith(folder.filePath("preset.dat"));
  MenuItem("ID_open");
  ExpectProfileNear(CurrentProfile(), cut);
  ExpectHealthy();
}

INSTANTIATE_TEST_SUITE_P(Shapes, EditorEachPresetTest, ::testing::Range(0, kPresets));

// After the dialog closes, the main window's canvas shows the preset once it is repainted.
TEST_F(EditorPresetTest, MainWindowShowsThePresetWhenRepainted) {
  OpenPresets();
  Choose("ID_type", 3);  // sixteen points apart from each other
  Click("ID_ok");
  MainFrame()->ScheduleRepaint(host.main->screen.rect());
  Settle();
  for (int i = 0; i < kPoints; ++i) EXPECT_EQ(qRed(ScreenPixel(Marker(i))), i) << "point " << i;
  ExpectHealthy();
}

TEST_F(EditorPresetTest, CancelChangesNothing) {
  const Profile before = CurrentProfile();
  OpenPresets();
  Choose("ID_type", 5);
  Click("ID_cancel");
  EXPECT_FALSE(DialogOpen());
  ExpectProfileNear(CurrentProfile(), before);
  EXPECT_EQ(Mesh().count, 16 * 6 * 2);

  // Closing it with the window's close button changes nothing either.
  OpenPresets();
  Choose("ID_type", 2);
  dialog.window->frame->close();
  Settle();
  EXPECT_FALSE(DialogOpen());
  ExpectProfileNear(CurrentProfile(), before);
  ExpectHealthy();
}

}  // namespace
}  // namespace rokuro::testing
