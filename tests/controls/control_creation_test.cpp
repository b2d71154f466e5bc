// Control kinds become their widgets, report what the user does to them, and scroll bars move only as
// the scroll handling says.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cctype>

#include "controls/notifications.h"
#include "controls_fixture.h"

namespace rokuro::testing {
namespace {

using CreationTest = ControlsTest;

TEST_F(CreationTest, EachKindBecomesItsWidget) {
  struct Case {
    int32_t kind;
    const char* className;
  };
  const Case cases[] = {
      {0, "QPushButton"},   {1, "rokuro::BitmapButton"},
      {5, "QPushButton"},   {99, "QPushButton"},
      {150, "QPushButton"}, {10, "QRadioButton"},
      {20, "QCheckBox"},    {30, "QComboBox"},
      {33, "QComboBox"},    {36, "QComboBox"},
      {40, "QListWidget"},  {41, "QListWidget"},
      {50, "QGroupBox"},    {60, "QLabel"},
      {70, "QScrollBar"},   {100, "QPlainTextEdit"},
      {101, "QLineEdit"},
  };
  // Records are created in Add order, so record i matches cases[i] below. Kinds that fall between
  // the listed ones, such as 5, 99 and 150, are expected to become plain push buttons.
  for (const Case& c : cases) Add(c.kind, "k" + std::to_string(c.kind), "cap");
  Create();
  for (int i = 0; i < controls.count; ++i) {
    const ControlRecord& record = controls.records[i];
    ASSERT_TRUE(record.widget) << record.kind;
    EXPECT_TRUE(record.widget->inherits(cases[i].className)) << record.kind;
    // The widget's parent is the client area, while the record points to the Window.
    EXPECT_EQ(record.widget->parentWidget(), window.client.data());
    EXPECT_EQ(record.parent, &window);
    // Every kind starts with a font 6 wide and 12 high.
    EXPECT_EQ(record.fontWidth, 6);
    EXPECT_EQ(record.fontHeight, 12);
    EXPECT_EQ(record.widget->font().pixelSize(), 12);
  }
  // Index 7 is kind 30 and index 8 is kind 33: only kind 30 lets the user type.
  EXPECT_TRUE(WidgetOf<QComboBox>(7)->isEditable());   // 30
  EXPECT_FALSE(WidgetOf<QComboBox>(8)->isEditable());  // 33
  EXPECT_EQ(WidgetOf<QPlainTextEdit>(15)->toPlainText(), u"cap"_qs);
  EXPECT_EQ(WidgetOf<QLineEdit>(16)->text(), u"cap"_qs);
}

TEST_F(CreationTest, GroupFramesAlignTheirTitlesAndLabelsShowPlainText) {
  // Kinds 50, 51 and 52 align a group's title left, centre and right.
  Add(50, "l", "<b>x</b>");
  Add(51, "c");
  Add(52, "r");
  Add(60, "label", "<b>x</b>");
  Create();
  EXPECT_EQ(WidgetOf<QGroupBox>(0)->alignment(), Qt::AlignLeft);
  EXPECT_EQ(WidgetOf<QGroupBox>(1)->alignment(), Qt::AlignHCenter);
  EXPECT_EQ(WidgetOf<QGroupBox>(2)->alignment(), Qt::AlignRight);
  // A label shows markup such as "<b>x</b>" as it stands.
  EXPECT_EQ(WidgetOf<QLabel>(3)->textFormat(), Qt::PlainText);
}

// The height of a combo box is that of its dropped-down list; the box keeps one line.
TEST_F(CreationTest, ComboBoxKeepsOneLineHeight) {
  // The given height of 200 is far more than one line.
  Add(33, "Kado", "", 474, 22, 40, 200);
  Create();
  QComboBox* combo = WidgetOf<QComboBox>(0);
  EXPECT_EQ(combo->geometry().topLeft(), QPoint(474, 22));
  EXPECT_EQ(combo->width(), 40);
  // The widget stays below 60 high, while the 200 goes to the list, which shows more than one
  // item.
  EXPECT_LT(combo->height(), 60);
  EXPECT_GT(combo->maxVisibleItems(), 1);
}

// The maximum is the bar's length: width 90 for kind 70, height 120 for the vertical kind 71.
TEST_F(CreationTest, ScrollBarRangeIsItsLength) {
  Add(70, "h", "", 0, 0, 90, 16);
  Add(71, "v", "", 0, 0, 16, 120);
  Create();
  EXPECT_EQ(WidgetOf<QScrollBar>(0)->maximum(), 90);
  EXPECT_EQ(WidgetOf<QScrollBar>(1)->maximum(), 120);
  EXPECT_EQ(WidgetOf<QScrollBar>(1)->orientation(), Qt::Vertical);
  EXPECT_EQ(controls.records[0].scrollMaximum, 90);
  EXPECT_EQ(controls.records[1].scrollMaximum, 120);
  EXPECT_EQ(controls.records[0].scrollPosition, 0);
}

TEST_F(CreationTest, ClickedMarkButtonKeepsItsMarkAndReports) {
  Add(20, "check");
  Add(10, "radio");
  Add(0, "push");
  Create();
  WidgetOf<QCheckBox>(0)->click();
  WidgetOf<QRadioButton>(1)->click();
  WidgetOf<QPushButton>(2)->click();
  // The click is reported, but the check box and the radio button stay unmarked.
  EXPECT_FALSE(WidgetOf<QCheckBox>(0)->isChecked());
  EXPECT_FALSE(WidgetOf<QRadioButton>(1)->isChecked());
  EXPECT_EQ(notices, (std::vector<Notice>{{0, kNotifyClick}, {1, kNotifyClick}, {2, kNotifyClick}}));
}

TEST_F(CreationTest, UserSelectionInComboAndListReports) {
  Add(33, "combo");
  Add(40, "sorted", "", 0, 40, 120, 100);
  Add(41, "list", "", 130, 40, 120, 100);
  Create();
  Activate();
  Run("SetListText", R"("combo","a")");
  Run("SetListText", R"("combo","b")");
  Run("SetListText", R"("sorted","a")");
  Run("SetListText", R"("list","a")");
  // Items added by program report nothing, so every notice below comes from the user.
  ASSERT_TRUE(notices.empty());
  // The Down key moves the combo's selection, which must report a selection change.
  QTest::keyClick(WidgetOf<QComboBox>(0), Qt::Key_Down);
  for (int index : {1, 2}) {
    QListWidget* list = WidgetOf<QListWidget>(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  }
  // The plain list box (2) has no notify style and reports nothing.
  EXPECT_EQ(notices, (std::vector<Notice>{{0, kNotifySelectionChange}, {1, kNotifySelectionChange}}));
}

// Typing in an edit box is a change like any other: an update, then a change.
TEST_F(CreationTest, EditBoxReportsFocusAndTyping) {
  Add(101, "line");
  Add(0, "push");
  Add(100, "area");
  Create();
  Activate();
  Run("SetControlFocus", R"("line")");
  QTest::keyClick(WidgetOf<QLineEdit>(0), Qt::Key_A);
  // Taking focus away gives it to the client area and reports a focus-out for the line.
  Run("KillControlFocus", "");
  EXPECT_TRUE(window.client->hasFocus());
  Run("SetControlFocus", R"("area")");
  // The area reports focus-in and then focus-out when the push button takes focus; the push button
  // reports no focus notices.
  Run("SetControlFocus", R"("push")");
  EXPECT_EQ(notices, (std::vector<Notice>{{0, kNotifyFocusIn},
                                          {0, kNotifyUpdate},
                                          {0, kNotifyChange},
                                          {0, kNotifyFocusOut},
                                          {2, kNotifyFocusIn},
                                          {2, kNotifyFocusOut}}));
}

TEST_F(CreationTest, ReleasedControlsGoAndReportNothingMore) {
  Add(0, "main");
  Create();
  // The second control is appended after the first batch and created from index 1 on, the way a
  // dialog adds to a window.
  Add(101, "dialogEdit");
  CreateControls(&window, 1);
  Activate();
  QPointer<QWidget> edit = controls.records[1].widget;
  edit->setFocus();
  // Only what the release itself reports is left to check.
  notices.clear();
  // The release drops records from index 1 on. The focused edit box goes away without a focus-out
  // notice.
  ReleaseControls(1);
  EXPECT_EQ(controls.count, 1);
  EXPECT_TRUE(controls.records[1].name.empty());
  EXPECT_TRUE(notices.empty());
  // The widget is deleted later, so the pending deletes must run before the pointer is null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(edit.isNull());
  EXPECT_TRUE(controls.records[0].widget);
}

struct ScrollCase {
  const char* what;
  int start;  // the bar's and the record's position before
  QAbstractSlider::SliderAction action;
  int thumb;     // where a drag lets go, for SliderMove
  int expected;  // the position after
  size_t runs;   // scrolled reports
};

class ScrollTest : public ControlsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, BarMovesOnlyAsTheScrollHandlingSays) {
  const ScrollCase& c = GetParam();
  Add(70, "bar", "", 0, 0, 90, 16);
  Create();
  QScrollBar* bar = WidgetOf<QScrollBar>(0);
  Run("SetScrollPos", "\"bar\"," + std::to_string(c.start));
  // A drag is pressing, moving the thumb and releasing. The test checks that nothing is reported
  // before the release.
  if (c.action == QAbstractSlider::SliderMove) {
    bar->setSliderDown(true);
    bar->setSliderPosition(c.thumb);
    EXPECT_TRUE(scrolls.empty()) << "a drag reports nothing until the thumb is released";
    bar->setSliderDown(false);
  } else {
    bar->triggerAction(c.action);
  }
  // The widget's value, its thumb and the record must all agree after the action.
  EXPECT_EQ(bar->value(), c.expected) << c.what;
  EXPECT_EQ(bar->sliderPosition(), c.expected) << c.what;
  EXPECT_EQ(controls.records[0].scrollPosition, c.expected) << c.what;
  EXPECT_EQ(scrolls.size(), c.runs) << c.what;
}

// An arrow moves the bar by 1 and reports it, unless the bar already stands at the end, where
// nothing moves and nothing is reported. Page steps and the jump to the maximum leave 40 where it
// was. A released thumb reports only when the position changed.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ScrollTest,
    ::testing::Values(ScrollCase{"left arrow at 0", 0, QAbstractSlider::SliderSingleStepSub, 0, 0, 0},
                      ScrollCase{"right arrow at 0", 0, QAbstractSlider::SliderSingleStepAdd, 0, 1, 1},
                      ScrollCase{"right arrow at the end", 90, QAbstractSlider::SliderSingleStepAdd, 0, 90, 0},
                      ScrollCase{"left arrow", 40, QAbstractSlider::SliderSingleStepSub, 0, 39, 1},
                      ScrollCase{"page right", 40, QAbstractSlider::SliderPageStepAdd, 0, 40, 0},
                      ScrollCase{"page left", 40, QAbstractSlider::SliderPageStepSub, 0, 40, 0},
                      ScrollCase{"to the end", 40, QAbstractSlider::SliderToMaximum, 0, 40, 0},
                      ScrollCase{"thumb released", 10, QAbstractSlider::SliderMove, 55, 55, 1},
                      ScrollCase{"thumb back where it was", 10, QAbstractSlider::SliderMove, 10, 10, 0}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) {
      std::string name = info.param.what;
      // Characters other than letters and digits become '_', since gtest accepts only those in
      // parameter names.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace rokuro::testing
