// Control notifications reach their sections through the routing filters; scroll-bar controls move
// only by the scroll handling.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class RoutingTest : public RuntimeTest {
 protected:
  template <class Widget>
  static Widget* Control(std::string_view name) {
    for (int i = 0; i < controls.count; ++i) {
      if (controls.records[i].name == name) return qobject_cast<Widget*>(controls.records[i].widget.data());
    }
    return nullptr;
  }
};

const char kControls[] =
    "CREATE{CreateControl(0,\"Up\",\"Up\",0,0,40,20);CreateControl(31,\"\",\"Combo\",0,30,80,100);"
    "CreateControl(101,\"\",\"Line\",0,60,80,20);CreateControl(70,\"\",\"Bar\",0,90,90,16);"
    "CreateControl(20,\"Check\",\"Check\",0,120,80,20);}"
    "INIT{up=0;combo=0;line=0;bar=0;check=0;SetListText(\"Combo\",\"a\");SetListText(\"Combo\",\"b\");}"
    "Up{up=up+1;}Combo{combo=combo+1;}Line{line=line+1;}Bar{bar=bar+1;at=GetScrollPos(\"Bar\");}"
    "Check{check=check+1;c=GetButtonCheck(\"Check\");}";

TEST_F(RoutingTest, ButtonsRunTheirSectionAndCheckBoxesKeepTheirMark) {
  ASSERT_TRUE(Start(kControls));
  QTest::mouseClick(Control<QPushButton>("Up"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Var("up"), 1);
  QTest::mouseClick(Control<QAbstractButton>("Check"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Var("check"), 1);
  EXPECT_EQ(Var("c"), 0);  // the mark does not change by itself
}

TEST_F(RoutingTest, ComboRunsOnlyOnASelectionFromItsList) {
  ASSERT_TRUE(Start(kControls));
  QComboBox* combo = Control<QComboBox>("Combo");
  ASSERT_NE(combo, nullptr);
  QTest::keyClicks(combo->lineEdit(), "typed");
  Settle();
  EXPECT_EQ(Var("combo"), 0);  // typing in its edit field runs nothing
  emit combo->activated(1);    // the user chose an entry
  Settle();
  EXPECT_EQ(Var("combo"), 1);
}

TEST_F(RoutingTest, EditBoxRunsForEveryNotification) {
  ASSERT_TRUE(Start(kControls));
  QLineEdit* line = Control<QLineEdit>("Line");
  QTest::keyClick(line, Qt::Key_A);
  Settle();
  EXPECT_EQ(Var("line"), 2);  // one change sends an update and a change
}

TEST_F(RoutingTest, EditBoxWritingIntoItselfDoesNotRecurseForever) {
  ASSERT_TRUE(
      Start("CREATE{CreateControl(101,\"\",\"Line\",0,0,80,20);}INIT{n=0;}"
            "Line{n=n+1;SetEditText(\"Line\",\"x\");}Go{SetEditText(\"Line\",\"a\");}"));
  RunSection(host.main.get(), "Go");
  Settle();
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(Var("n"), 2);  // the update and the change of Go's insertion; its own insertions run nothing
}

TEST_F(RoutingTest, ScrollBarControlMovesOnlyByItsHandling) {
  ASSERT_TRUE(Start(kControls));
  QScrollBar* bar = Control<QScrollBar>("Bar");
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // at 0 already: nothing runs
  Settle();
  EXPECT_EQ(Var("bar"), 0);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a page step never runs
  Settle();
  EXPECT_EQ(Var("bar"), 0);
  EXPECT_EQ(bar->value(), 0);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Settle();
  EXPECT_EQ(Var("bar"), 1);
  EXPECT_EQ(Var("at"), 1);
  bar->setSliderDown(true);
  bar->setSliderPosition(60);
  bar->setSliderDown(false);  // released: the section runs once, with the final position
  Settle();
  EXPECT_EQ(Var("bar"), 2);
  EXPECT_EQ(Var("at"), 60);
}

TEST_F(RoutingTest, ResizeRunsSizeWithTheNewClientSizeAndRepaints) {
  ASSERT_TRUE(Start("CREATE{SetWinSize(200,100);}SIZE{w=WIN_X;h=WIN_Y;}PAINT{p=p+1;}INIT{p=0;}"));
  const double paintsBefore = Var("p");
  Frame()->resize(Frame()->width() + 50, Frame()->height() + 30);
  Settle();
  EXPECT_EQ(Var("w"), 250);
  EXPECT_EQ(Var("h"), 130);
  EXPECT_GT(Var("p"), paintsBefore);
}

}  // namespace
}  // namespace rokuro::testing
