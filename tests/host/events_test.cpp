// Events run their sections with the values set before; the close protocol; command routing.
#include <QAction>
#include <QScrollBar>
#include <QTest>

#include "engine/error_number.h"
#include "host/event_dispatch.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class EventsTest : public RuntimeTest {};

// Each section appends its digit to `order`, so the order of runs reads as a number.
const char kOrderScript[] =
    "CREATE{order=0;}INIT{order=order*10+1;}SIZE{order=order*10+2;}MOVE{order=order*10+3;}"
    "PAINT{order=order*10+4;}";

// Each section appends its digit, so a run of INIT, SIZE, MOVE, then PAINT reads as 1234; only the
// first and last digits are fixed, since SIZE and MOVE may come in either order or more than once.
TEST_F(EventsTest, InitRunsBeforeTheFirstSizeMoveAndPaint) {
  ASSERT_TRUE(Start(kOrderScript));
  // Var returns a double, and std::to_string of a double would add a decimal point and zeros, so
  // it is cast to an integer first.
  const std::string order = std::to_string(static_cast<long long>(Var("order")));
  EXPECT_EQ(order.front(), '1');
  EXPECT_NE(order.find('2'), std::string::npos);
  EXPECT_NE(order.find('3'), std::string::npos);
  EXPECT_EQ(order.back(), '4');
}

// MOUSE_X and MOUSE_Y change only on a move: the first press reads 0, and the later press at
// (99,99) still reads 30 from the move before it.
TEST_F(EventsTest, MouseSetsItsPositionOnlyWhenMoving) {
  ASSERT_TRUE(Start("LBUTTONDOWN{dx=MOUSE_X;dy=MOUSE_Y;}MOUSEMOVE{mx=MOUSE_X;my=MOUSE_Y;}RBUTTONUP{r=1;}"));
  Mouse(QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton);
  EXPECT_EQ(Var("dx"), 0);  // no movement yet
  Mouse(QEvent::MouseMove, QPoint(30, 40));
  EXPECT_EQ(Var("mx"), 30);
  EXPECT_EQ(Var("my"), 40);
  Mouse(QEvent::MouseButtonPress, QPoint(99, 99), Qt::LeftButton);
  EXPECT_EQ(Var("dx"), 30);
  Mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::RightButton);
  EXPECT_EQ(Var("r"), 1);
}

// KEY takes the virtual key code (Key_A gives 0x41, Key_Left gives 0x25) while ASC takes the typed
// character, here 97 for 'a'.
TEST_F(EventsTest, KeysAndCharacters) {
  ASSERT_TRUE(Start("KEYDOWN{k=KEY;}KEYUP{u=KEY;}CHARDOWN{a=ASC;}"));
  Key(QEvent::KeyPress, Qt::Key_A, "a");
  EXPECT_EQ(Var("k"), 0x41);
  EXPECT_EQ(Var("a"), 'a');
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_EQ(Var("u"), 0x25);
}

// Keys without a character run KEYDOWN alone, whatever text the window system gives them (X11 gives
// Delete 127); the control keys that do type one run CHARDOWN with it.
TEST_F(EventsTest, OnlyKeysThatTypeACharacterRunChardown) {
  // `n` only ever grows, so each case compares its change rather than its value.
  ASSERT_TRUE(Start("KEYDOWN{k=KEY;}CHARDOWN{a=ASC;n=n+1;}INIT{n=0;}"));
  struct Case {
    int key;
    const char16_t* text;
    uint32_t virtualKey;
    int characters;  // CHARDOWN runs
  };
  // Delete's 0x7f and Right's private-use character are text that no CHARDOWN takes; Escape,
  // Backspace and Return each run it once.
  const Case cases[] = {
      {Qt::Key_Delete, u"\x7f", 0x2E, 0},  {Qt::Key_Left, u"", 0x25, 0},       {Qt::Key_Up, u"", 0x26, 0},
      {Qt::Key_Right, u"\uF703", 0x27, 0}, {Qt::Key_Down, u"", 0x28, 0},       {Qt::Key_F1, u"", 0x70, 0},
      {Qt::Key_Insert, u"", 0x2D, 0},      {Qt::Key_Escape, u"\x1b", 0x1B, 1}, {Qt::Key_Backspace, u"\b", 0x08, 1},
      {Qt::Key_Return, u"\r", 0x0D, 1},
  };
  for (const Case& c : cases) {
    const double before = Var("n");
    Key(QEvent::KeyPress, c.key, QString::fromUtf16(c.text));
    EXPECT_EQ(Var("k"), c.virtualKey) << c.key;
    EXPECT_EQ(Var("n") - before, c.characters) << c.key;
    if (c.characters) {
      // ASC is the first UTF-16 unit of the key's text, so Return gives 0x0D.
      EXPECT_EQ(Var("a"), QString::fromUtf16(c.text).at(0).unicode()) << c.key;
    }
  }
}

// The first request runs CLOSE with tries at 1, which does not end; the second reaches tries==2,
// whose end closes the window.
TEST_F(EventsTest, CloseProtocol) {
  ASSERT_TRUE(Start("CLOSE{tries=tries+1;if(tries==2){end;}}INIT{tries=0;}"));
  RequestClose();
  EXPECT_TRUE(WindowOpen());  // CLOSE ran without end
  RequestClose();
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(Var("tries"), 2);
}

TEST_F(EventsTest, WithoutCloseSectionTheFirstRequestCloses) {
  ASSERT_TRUE(Start("INIT{}"));
  RequestClose();
  EXPECT_FALSE(WindowOpen());
}

// With a 10 ms period, 100 ms would allow several runs, yet `n` stays 1: the failing run stops the
// timer, closes the window without running CLOSE, and shows one error box.
TEST_F(EventsTest, FailingTimerStopsItAndClosesWithoutClose) {
  ASSERT_TRUE(Start("CREATE{SetTimer(10);}TIMER{n=n+1;x=undefined;}INIT{n=0;}CLOSE{closed=1;}"));
  QTest::qWait(100);
  Settle();
  EXPECT_EQ(Var("n"), 1);
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(HasVar("closed"));
  EXPECT_EQ(boxes.size(), 1u);
}

// The second call asks for position 80, past the range of 50 set by SetScrollBar, and SCROLL_V
// reads 50; the third leaves `n` at 2.
TEST_F(EventsTest, WindowScrollBarAtZeroStillRunsItsSection) {
  ASSERT_TRUE(Start("CREATE{SetScrollBar(0,50);}VSCROLLBAR{n=n+1;v=SCROLL_V;}INIT{n=0;}"));
  OnWindowScroll(false, 0, 0);
  EXPECT_EQ(Var("n"), 1);
  EXPECT_EQ(Var("v"), 0);
  OnWindowScroll(false, 4, 80);
  EXPECT_EQ(Var("v"), 50);
  OnWindowScroll(false, 2, 0);  // a page step is ignored
  EXPECT_EQ(Var("n"), 2);
}

// The first item runs the section named by its text; the PopupMenuEX item runs the section named
// by its second argument, whose SetMenuStyle then checks and disables that same item.
TEST_F(EventsTest, MenuItemsRunTheirSections) {
  ASSERT_TRUE(
      Start("CREATE{Menu(\"File\");PopupMenu(\"Open\");PopupMenuEX(\"Save\",\"ID_save\");}"
            "Open{o=1;}ID_save{s=1;SetMenuStyle(\"ID_save\",1,1);}"));
  const QList<QAction*> items = MainFrame()->Menus()->actions().front()->menu()->actions();
  items[0]->trigger();
  items[1]->trigger();
  Settle();
  EXPECT_EQ(Var("o"), 1);
  EXPECT_EQ(Var("s"), 1);
  EXPECT_TRUE(items[1]->isChecked());
  EXPECT_FALSE(items[1]->isEnabled());
}

// Command 1 is the only menu item; once its run has failed, the second command runs nothing, so
// `o` stays 1.
TEST_F(EventsTest, CommandsAreDroppedAfterAFailure) {
  ASSERT_TRUE(Start("CREATE{Menu(\"File\");PopupMenu(\"Open\");}Open{o=o+1;x=undefined;}INIT{o=0;}CLOSE{}"));
  OnCommand(1, 0);
  OnCommand(1, 0);
  EXPECT_EQ(Var("o"), 1);
}

// Start's second argument is the file name, which SetCaption("FILE_NAME") puts in the title.
TEST_F(EventsTest, RunTimeWindowCommands) {
  ASSERT_TRUE(
      Start("CREATE{SetWinSize(300,200);}A{SetWinSize(400,300);SetWinPos(10,20,0);SetCaption(\"t\");}"
            "B{SetCaption(\"FILE_NAME\");}",
            "/tmp/x"));
  RunSection(host.main.get(), "A");
  Settle();
  EXPECT_EQ(Client()->size(), QSize(400, 300));
  EXPECT_EQ(Frame()->pos(), QPoint(10, 20));
  EXPECT_EQ(Frame()->windowTitle(), "t");
  RunSection(host.main.get(), "B");
  EXPECT_EQ(Frame()->windowTitle(), "/tmp/x");
}

}  // namespace
}  // namespace rokuro::testing
