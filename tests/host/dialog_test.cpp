// Dialog boxes: defaults, their own sections, controls after the main window's, close protocol.
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/error_number.h"
#include "host/dialog_box.h"
#include "platform/metrics.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class DialogTest : public RuntimeTest {
 protected:
  static QWidget* DialogFrameWidget() { return dialog.window ? dialog.window->frame.data() : nullptr; }
  static void CloseDialog() {
    DialogFrameWidget()->close();
    Settle();
  }
};

TEST_F(DialogTest, WithoutCreateTheDialogTakesItsDefaults) {
  ASSERT_TRUE(Start("CREATE{SetWinPos(100,100,0);}Open{DlgBox(\"D\");}DINIT{di=1;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  ASSERT_NE(DialogFrameWidget(), nullptr);
  EXPECT_EQ(Var("di"), 1);
  EXPECT_EQ(DialogFrameWidget()->windowTitle(), QString::fromUtf8("ダイアログ"));
  EXPECT_EQ(dialog.window->client->size(), QSize(300 - 2, 400 - 20));  // 300 x 400 outer
  EXPECT_TRUE(host.guards.dialog);
}

// `end` drops the open dialog's close guard rather than the main window's, whichever window ran it.
TEST_F(DialogTest, EndWhileADialogIsOpenDropsOnlyTheDialogGuard) {
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}Quit{end;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  ASSERT_TRUE(host.guards.dialog);
  RunSection(host.main.get(), "Quit");
  EXPECT_FALSE(host.guards.dialog);
  EXPECT_TRUE(host.guards.main);
}

TEST_F(DialogTest, ControlsFollowTheMainWindowsAndLeaveWithTheDialog) {
  ASSERT_TRUE(
      Start("CREATE{CreateControl(0,\"a\",\"A\",0,0,20,20);CreateControl(0,\"b\",\"B\",30,0,20,20);}"
            "Open{DlgBox(\"D\");}DCREATE{SetCaption(\"d\");CreateControl(0,\"ok\",\"Ok\",0,0,20,20);}"
            "Ok{end;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  ASSERT_EQ(controls.count, 3);
  EXPECT_EQ(controls.records[2].name, "Ok");
  EXPECT_EQ(controls.records[2].parent, dialog.window);
  OnCommand(kFirstControlId + 2, 0);  // the button's click: `end` closes only the dialog
  Settle();
  EXPECT_EQ(DialogFrameWidget(), nullptr);
  EXPECT_FALSE(host.guards.dialog);
  EXPECT_EQ(controls.count, 2);
  EXPECT_TRUE(WindowOpen());
  RunSection(host.main.get(), "Open");  // the next dialog reuses the same places
  Settle();
  EXPECT_EQ(controls.count, 3);
}

// A dialog's window is freed once no run uses it: opening dialogs again and again keeps no more than
// a few, and one whose section still runs (here waiting on a message box while the dialog is closed
// and another opened) stays until that run has ended.
TEST_F(DialogTest, ClosedDialogsWindowsGoWhenNoRunHoldsThem) {
  ASSERT_TRUE(
      Start("Open{DlgBox(\"D\");}DCREATE{CreateControl(0,\"ok\",\"Ok\",0,0,20,20);}"
            "Ok{a=MessBox(\"x\",\"y\",0,0);Box(0,0,5,5);n=1;}"));
  for (int i = 0; i < 20; ++i) {
    RunSection(host.main.get(), "Open");
    Settle();
    CloseDialog();
  }
  EXPECT_LE(host.dialogWindows.size(), 2u);

  RunSection(host.main.get(), "Open");
  Settle();
  Window* const waiting = dialog.window;
  const auto held = [&] {
    return std::ranges::any_of(host.dialogWindows,
                               [&](const std::unique_ptr<Window>& w) { return w.get() == waiting; });
  };
  bool heldMeanwhile = false;
  // A real box runs an event loop of its own, in which a dialog closed meanwhile is deleted before
  // the next one opens.
  SetMessageBoxAnswerer([&](const MessageBoxRequest&) {
    QWidget* closed = DialogFrameWidget();
    closed->close();
    delete closed;
    RunSection(host.main.get(), "Open");
    heldMeanwhile = held();
    CloseDialog();
    return static_cast<int>(kIdOk);
  });
  OnCommand(kFirstControlId, 0);
  Settle();
  EXPECT_TRUE(heldMeanwhile);
  EXPECT_EQ(Var("n"), 1);
  RunSection(host.main.get(), "Open");
  Settle();
  EXPECT_LE(host.dialogWindows.size(), 2u) << "once the run has ended its window goes too";
}

TEST_F(DialogTest, SecondDlgBoxWhileOpenDoesNothing) {
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}Other{DlgBox(\"E\");}EINIT{e=1;}"));
  RunSection(host.main.get(), "Open");
  RunSection(host.main.get(), "Other");
  Settle();
  EXPECT_EQ(dialog.name, "D");
  EXPECT_FALSE(HasVar("e"));
}

TEST_F(DialogTest, CloseSectionKeepsTheDialogUnlessItEnds) {
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}DCLOSE{n=n+1;if(n==2){end;}}INIT{n=0;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  CloseDialog();
  EXPECT_NE(DialogFrameWidget(), nullptr);
  CloseDialog();
  EXPECT_EQ(DialogFrameWidget(), nullptr);
  EXPECT_TRUE(WindowOpen());
}

TEST_F(DialogTest, ErrorsInTheDialog) {
  // A menu in the dialog's CREATE fails the calling section: the main window reports and closes.
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}DCREATE{Menu(\"x\");}"));
  RunSection(host.main.get(), "Open");
  Settle();
  EXPECT_EQ(engine.errorNumber, kErrBadStatement);
  EXPECT_FALSE(WindowOpen());

  // A failing dialog section reports over the dialog and closes only the dialog.
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}DINIT{x=undefined;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  EXPECT_EQ(DialogFrameWidget(), nullptr);
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(DialogTest, SetWinColorOutOfRangeIsWhiteWithoutError) {
  ASSERT_TRUE(Start("Open{DlgBox(\"D\");}DCREATE{SetWinColor(20);}"));
  RunSection(host.main.get(), "Open");
  Settle();
  EXPECT_EQ(engine.errorNumber, kNoError);
  ASSERT_NE(dialog.window, nullptr);
  EXPECT_EQ(dialog.window->background, QColor(Qt::white));
}

// A window brought back from its minimised state runs its PAINT: the main window and a dialog alike.
TEST_F(DialogTest, RestoredFromMinimisedEachWindowRepaints) {
  ASSERT_TRUE(Start("INIT{p=0;q=0;}PAINT{p=p+1;}Open{DlgBox(\"D\");}DPAINT{q=q+1;}"));
  RunSection(host.main.get(), "Open");
  Settle();
  ASSERT_NE(DialogFrameWidget(), nullptr);
  const std::pair<QWidget*, const char*> windows[] = {{Frame(), "p"}, {DialogFrameWidget(), "q"}};
  for (const auto& [frame, paints] : windows) {
    frame->setWindowState(Qt::WindowMinimized);
    Settle();
    const double before = Var(paints);
    frame->setWindowState(Qt::WindowNoState);
    Settle();
    EXPECT_EQ(Var(paints), before + 1) << paints;
  }
}

// SetWinSize in the dialog's own sections resizes it: a client area of the size asked for, taller by
// the menu allowance when the main window has a menu. The main window's WIN_X stays.
TEST_F(DialogTest, SetWinSizeResizesTheDialogFromItsSections) {
  for (const bool menu : {false, true}) {
    for (const char* section : {"DINIT", "DTIMER"}) {
      const std::string script =
          std::string("CREATE{SetWinSize(200,100);") + (menu ? "Menu(\"m\");PopupMenu(\"i\");" : "") +
          "}Open{DlgBox(\"D\");}DCREATE{SetTimer(10);SetWinSize(100,50);}DSIZE{s=s+1;}INIT{s=0;}" + section +
          "{SetWinSize(400,300);w=WIN_X;}";
      ASSERT_TRUE(Start(script)) << script;
      RunSection(host.main.get(), "Open");
      const QSize wanted(400, 300 + (menu ? metrics::MenuAllowance() : 0));
      (void)QTest::qWaitFor([&] { return dialog.window && dialog.window->client->size() == wanted; }, 2000);
      Settle();
      ASSERT_NE(dialog.window, nullptr) << script;
      EXPECT_EQ(dialog.window->client->size(), wanted) << script;
      EXPECT_EQ(dialog.window->screen.size(), wanted) << script;
      EXPECT_GE(Var("s"), 1) << script;
      EXPECT_EQ(Var("w"), 200) << script;
      ShutDown();
      Settle();
    }
  }
}

}  // namespace
}  // namespace rokuro::testing
