// The built-in editor started in-process: its variables, its controls by name, the mouse on its canvas,
// its menu items and dialogs, and file dialogs answered with a path or a cancel.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "app/builtin_script.h"
#include "controls/control_lookup.h"
#include "controls/edit_text.h"
#include "host/dialog_box.h"
#include "platform/file_dialog.h"
#include "render3d/pack_table.h"
#include "tests/host/runtime_harness.h"

namespace rokuro::testing {

inline constexpr int kPoints = 16;

// One profile point: canvas position and whether the edge to the next point is enabled.
struct Point {
  double x = 0, y = 0;
  int enabled = 0;
};
using Profile = std::array<Point, kPoints>;

// Expressions run in single precision, so computed coordinates are compared this closely.
inline constexpr double kCoordinateTolerance = 1e-3;

inline void ExpectProfileNear(const Profile& actual, const Profile& expected) {
  for (int i = 0; i < kPoints; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_NEAR(actual[i].x, expected[i].x, kCoordinateTolerance);
    EXPECT_NEAR(actual[i].y, expected[i].y, kCoordinateTolerance);
    EXPECT_EQ(actual[i].enabled, expected[i].enabled);
  }
}

// Degrees, as the script's sin and cos take them.
inline double CosDeg(double degrees) { return std::cos(degrees * M_PI / 180); }
inline double SinDeg(double degrees) { return std::sin(degrees * M_PI / 180); }

class EditorTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(Start(std::string(kBuiltinScript, kBuiltinScriptSize)));
    ASSERT_TRUE(WindowOpen());
    ASSERT_EQ(engine.errorNumber, 0);
  }

  // The editor has no CLOSE section: the first close request ends it, as the user closes it.
  void TearDown() override {
    SetFileDialogAnswerer(nullptr);
    if (WindowOpen()) RequestClose();
    EXPECT_FALSE(WindowOpen());
    RuntimeTest::TearDown();
  }

  // Nothing failed: no error pending, no error report shown, the window still open.
  void ExpectHealthy() {
    EXPECT_EQ(engine.errorNumber, 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(WindowOpen());
  }

  // --- script variables

  static double& Element(std::string_view name, int row, int column) {
    static double missing = -12345;
    const int v = variables.Find(name);
    EXPECT_GE(v, 0) << "no variable " << name;
    double* slot = v < 0 ? nullptr : variables.Element(v, row, column);
    return slot ? *slot : missing;
  }
  static Profile CurrentProfile() {
    Profile profile;
    for (int i = 0; i < kPoints; ++i) {
      profile[i] = {Element("pos", i, 0), Element("pos", i, 1), static_cast<int>(Element("pos", i, 2))};
    }
    return profile;
  }
  // Puts a profile in place as a script would, without redrawing.
  static void SetProfile(const Profile& profile) {
    for (int i = 0; i < kPoints; ++i) {
      Element("pos", i, 0) = profile[i].x;
      Element("pos", i, 1) = profile[i].y;
      Element("pos", i, 2) = profile[i].enabled;
    }
  }
  // The profile as INIT draws it: an ellipse 80 wide and 160 high around (100, 340).
  static Profile StartProfile() {
    Profile profile;
    for (int i = 0; i < kPoints; ++i) {
      profile[i] = {CosDeg(22.5 * i) * 40 + 100, SinDeg(22.5 * i) * 80 + 340, 1};
    }
    return profile;
  }
  // A profile with whole coordinates everywhere, a disabled edge, and points on three borders.
  static Profile WholeProfile() {
    Profile profile;
    for (int i = 0; i < kPoints; ++i) profile[i] = {24.0 + 16 * i, 152.0 + 26 * i, i == 5 ? 0 : 1};
    profile[15] = {280, 570, 1};
    return profile;
  }
  // Redraws canvas and mesh from the variables, as the editor's own sections do.
  static void Rebuild() {
    RunSection(host.main.get(), "MakeChar");
    RunSection(host.main.get(), "AllDraw");
    Settle();
  }

  // --- controls

  static ControlRecord* Control(std::string_view name) {
    const int index = FindControlQuietly(name);
    EXPECT_GE(index, 0) << "no control " << name;
    return index < 0 ? nullptr : &controls.records[index];
  }
  template <class Widget>
  static Widget* ControlWidget(std::string_view name) {
    ControlRecord* record = Control(name);
    Widget* widget = record ? qobject_cast<Widget*>(record->widget.data()) : nullptr;
    EXPECT_NE(widget, nullptr) << name << " is not the expected kind of widget";
    return widget;
  }
  static void Click(std::string_view name) {
    if (auto* button = ControlWidget<QAbstractButton>(name)) button->click();
    Settle();
  }
  // Replaces the text of a single-line edit box by typing.
  static void TypeInto(std::string_view name, const QString& text) {
    QLineEdit* line = ControlWidget<QLineEdit>(name);
    if (!line) return;
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    Settle();
  }
  // Moves a scroll bar's thumb to `position` and lets it go there, as a drag does.
  static void ScrollTo(std::string_view name, int position) {
    QScrollBar* bar = ControlWidget<QScrollBar>(name);
    if (!bar) return;
    bar->setSliderPosition(position);
    bar->triggerAction(QAbstractSlider::SliderMove);
    Settle();
  }
  static int ScrollPosition(std::string_view name) {
    QScrollBar* bar = ControlWidget<QScrollBar>(name);
    return bar ? bar->value() : -1;
  }
  // The user picks entry `entry` of a drop-down list.
  static void Choose(std::string_view name, int entry) {
    QComboBox* combo = ControlWidget<QComboBox>(name);
    if (!combo) return;
    combo->setCurrentIndex(entry);
    Q_EMIT combo->activated(entry);
    Settle();
  }

  // --- menu items and dialogs

  static void MenuItem(std::string_view section) {
    for (int id = 1; id < host.nextItemId; ++id) {
      if (host.items[id].section == section) {
        OnCommand(id, 0);
        Settle();
        return;
      }
    }
    ADD_FAILURE() << "no menu item runs " << section;
  }
  static bool DialogOpen() { return dialog.window && dialog.window->frame && host.guards.dialog; }

  // The next file dialog is answered with `path` (nothing: cancelled); the titles asked are kept.
  void AnswerFileDialogWith(std::optional<QString> path) {
    SetFileDialogAnswerer([this, path](const FileDialogRequest& request) {
      fileDialogs.push_back(request);
      return path;
    });
  }
  std::vector<FileDialogRequest> fileDialogs;

  // --- the canvas and the mesh

  static QPoint Marker(int i) {
    return QPoint(static_cast<int>(Element("pos", i, 0)), static_cast<int>(Element("pos", i, 1)));
  }
  static QRgb ScreenPixel(QPoint at) { return host.main->screen.pixel(at); }
  // A real press of the left button: the mouse gets there first, as it always does.
  static void PressAt(QPoint at) {
    Mouse(QEvent::MouseMove, at);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  }
  static void DragTo(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::LeftButton); }
  static void ReleaseAt(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton); }

  static const Pack& Mesh() { return packs.pack[0]; }
  static int EnabledEdges(const Profile& profile) {
    int edges = 0;
    for (const Point& point : profile) edges += point.enabled == 1;
    return edges;
  }
};

}  // namespace rokuro::testing
