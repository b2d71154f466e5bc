// Real boxes and file dialogs over windows that close meanwhile: each close path leaves nothing freed
// twice, a dialog's frame, controls and screen go however fast the next one opens, TIMER runs on
// inside a box, and keys stay with the focused control.
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/error_number.h"
#include "host/dialog_box.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

// Real modal boxes: nothing answers them but what a test arranges.
class ModalTest : public RuntimeTest {
 protected:
  void SetUp() override { SetMessageBoxAnswerer(nullptr); }

  // ShutDown asks every event loop to end, and until the program's own loop has run once, every box's
  // loop ends at once: a real program ends then, a test starts the run-time again.
  bool Restart(const std::string& script) {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    return Start(script);
  }

  // Presses Return on every message box that opens, `delayMs` after it is seen, as a person would;
  // with `thenClose`, also asks the main window to close at once, as an unattended run does. Counts
  // the boxes it answered.
  void PressReturnOnBoxes(int delayMs = 30, bool thenClose = false) {
    answered_ = 0;
    presser_ = std::make_unique<QTimer>();
    QObject::connect(presser_.get(), &QTimer::timeout, [this, delayMs, thenClose] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box == pressing_) return;
      pressing_ = box;
      QTimer::singleShot(delayMs, box, [this, box, thenClose] {
        ++answered_;
        QTest::keyClick(box, Qt::Key_Return);
        if (thenClose && WindowOpen()) engine.services->PostCloseRequest(host.main.get());
      });
    });
    presser_->start(10);
  }

  static int VisibleClosedDialogs() {
    int visible = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
      const auto* frame = dynamic_cast<DialogWindow*>(widget);
      visible += frame && frame->Destroyed() && frame->isVisible();
    }
    return visible;
  }

  static int LiveDialogFrames() {
    int live = 0;
    for (QWidget* widget : QApplication::allWidgets()) live += dynamic_cast<DialogWindow*>(widget) != nullptr;
    return live;
  }

  static bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
    const bool met = QTest::qWaitFor(condition, ms);
    Settle();
    return met;
  }

  int answered_ = 0;

 private:
  std::unique_ptr<QTimer> presser_;
  QPointer<QMessageBox> pressing_;
};

// A dialog whose TIMER ends it while a box opened from one of its controls' sections waits (the box
// belongs to the dialog, and the section runs inside the control's own notice): the box closes with
// the dialog, its command goes on, and the dialog's frame goes once that section has ended.
TEST_F(ModalTest, DialogEndedWhileItsBoxWaits) {
  const char* const boxes[] = {R"(MessBox("hold","MB",0,0))", R"(FileNameDlgR("hold","",1))"};
  for (const char* box : boxes) {
    const std::string script = std::string("INIT{k=0;DlgBox(\"A\");SetEditText(\"AE\",\"x\");}") +
                               "ACREATE{SetTimer(200);CreateControl(101,\"\",\"AE\",0,0,100,20);}ATIMER{end;}" +
                               "AE{if(k==0){k=1;" + box + ";after=1;}}";
    ASSERT_TRUE(Restart(script)) << box;
    EXPECT_EQ(Var("after"), 1) << box;
    EXPECT_EQ(engine.errorNumber, kNoError) << box;
    EXPECT_FALSE(host.guards.dialog) << box;
    EXPECT_EQ(controls.count, 0) << box;
    EXPECT_EQ(LiveDialogFrames(), 0) << box;
    EXPECT_TRUE(WindowOpen()) << box;
    ShutDown();
    Settle();
  }
}

// A failing dialog INIT reports over the dialog; showing the dialog then runs its MOVE, which reports
// again while the first report's close arrives, closing the dialog half-way through its showing and
// the second box with it. Return on the first box, with or without a close request to the main
// window at once (whose CLOSE then reports the pending error over the main window, inside the
// dialog's report): the dialog closes once, stays hidden, and its frame is freed once no run is
// left. (Whether the main window reports at all depends on whether a section lookup that finds
// nothing, such as a missing SETFOCUS, has cleared the error by then.)
TEST_F(ModalTest, ErrorInADialogsInitAnsweredWithReturn) {
  struct Row {
    const char* close;
    bool thenClose;
  };
  for (const Row& row : {Row{"", false}, Row{"CLOSE{}", false}, Row{"", true}, Row{"CLOSE{}", true}}) {
    const std::string name = std::string(row.close) + (row.thenClose ? " then close" : "");
    PressReturnOnBoxes(30, row.thenClose);
    ASSERT_TRUE(Restart(std::string("INIT{DlgBox(\"A\");}AINIT{q=zz;}AMOVE{}") + row.close)) << name;
    EXPECT_EQ(VisibleClosedDialogs(), 0) << name;
    EXPECT_TRUE(WaitFor([] { return LiveDialogFrames() == 0; })) << name;
    EXPECT_FALSE(host.guards.dialog) << name;
    EXPECT_GE(answered_, 1) << name;
    EXPECT_EQ(controls.count, 0) << name;
    if (WindowOpen()) ShutDown();
    Settle();
  }
}

// Each way a dialog closes, with a box opened from it, fifty times over: the dialog's controls leave
// the table, its frame and window are freed, and nothing is left over.
TEST_F(ModalTest, DialogLifetimes) {
  struct Row {
    const char* name;
    const char* dialogSections;
    std::function<void()> close;  // after the dialog opened; empty when the dialog closes itself
  };
  const Row rows[] = {
      {"EndFromTimerWhileAControlsBoxWaits",
       R"(DCREATE{SetTimer(10);CreateControl(101,"","DE",0,0,100,20);}DINIT{SetEditText("DE","x");}DTIMER{end;})"
       R"(DE{MessBox("hold","MB",0,0);})",
       nullptr},
      {"EndFromTimerWhileInitsBoxWaits",
       R"(DCREATE{SetTimer(10);CreateControl(0,"b","DB",0,0,20,20);}DINIT{MessBox("hold","MB",0,0);}DTIMER{end;})",
       nullptr},
      {"CloseButtonAfterAnsweredBox", R"(DCREATE{CreateControl(0,"b","DB",0,0,20,20);}DINIT{a=MessBox("q","MB",1,0);})",
       [] { dialog.window->frame->close(); }},
      {"EndFromABoxedTimerRun",
       R"(DCREATE{SetTimer(10);}DTIMER{t=t+1;if(t==1){MessBox("hold","MB",0,0);}if(t==3){end;}})", nullptr},
  };
  for (const Row& row : rows) {
    PressReturnOnBoxes(20);
    ASSERT_TRUE(Restart(std::string("CREATE{CreateControl(0,\"m\",\"M\",0,0,20,20);}Open{t=0;DlgBox(\"D\");}") +
                        row.dialogSections))
        << row.name;
    for (int i = 0; i < 50; ++i) {
      RunSection(host.main.get(), "Open");
      if (row.close) {
        ASSERT_TRUE(WaitFor([] { return dialog.window && dialog.window->frame && dialog.window->frame->isVisible(); }));
        row.close();
      }
      ASSERT_TRUE(WaitFor([] { return !host.guards.dialog && LiveDialogFrames() == 0; })) << row.name << " " << i;
      ASSERT_EQ(controls.count, 1) << row.name << " " << i;
    }
    EXPECT_EQ(engine.errorNumber, kNoError) << row.name;
    EXPECT_LE(host.dialogWindows.size(), 1u) << row.name;
    EXPECT_TRUE(WindowOpen()) << row.name;
    ShutDown();
    Settle();
  }
}

// A dialog reopened at once after `end`, again and again: each old frame releases its own screen,
// controls and frame before the next opens, so nothing piles up and the table never fills.
TEST_F(ModalTest, DialogReopenedRightAfterEndKeepsNothing) {
  ASSERT_TRUE(
      Restart("CREATE{SetTimer(2);n=0;}TIMER{n=n+1;DlgBox(\"D\");}"
              "DCREATE{SetTimer(1);CreateControl(0,\"b\",\"B\",0,0,20,20);}DTIMER{end;}"));
  size_t mostWindows = 0;
  int mostFrames = 0, mostControls = 0;
  QElapsedTimer clock;
  clock.start();
  while (Var("n") < 100 && clock.elapsed() < 20000) {
    QTest::qWait(20);
    mostWindows = std::max(mostWindows, host.dialogWindows.size());
    mostFrames = std::max(mostFrames, LiveDialogFrames());
    mostControls = std::max(mostControls, controls.count);
  }
  EXPECT_GE(Var("n"), 100);
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_LE(mostControls, 1);
  EXPECT_LE(mostFrames, 2);
  EXPECT_LE(mostWindows, 3u);
}

// TIMER runs again while a box that TIMER opened waits, in the main window and in a dialog; the
// box is answered after about a second.
TEST_F(ModalTest, TimerRunsWhileItsOwnBoxWaits) {
  const char* const scripts[] = {
      R"(CREATE{SetTimer(50);}INIT{t=0;}TIMER{t=t+1;if(t==1){r=MessBox("hold","MB",0,0);u=t;}})",
      R"(INIT{t=0;DlgBox("D");}DCREATE{SetTimer(50);}DTIMER{t=t+1;if(t==1){r=MessBox("hold","MB",0,0);u=t;}})",
  };
  for (const char* script : scripts) {
    PressReturnOnBoxes(1000);
    ASSERT_TRUE(Restart(script)) << script;
    ASSERT_TRUE(WaitFor([] { return HasVar("u"); })) << script;
    EXPECT_GE(Var("u"), 8) << script;
    EXPECT_EQ(Var("r"), kIdOk) << script;
    ShutDown();
    Settle();
  }
}

// `end` from TIMER while INIT's box waits: the window goes inside the box's loop, before the
// program's loop has started; that loop then never starts.
TEST_F(ModalTest, EndWhileInitsBoxWaitsEndsTheProgram) {
  ASSERT_TRUE(Restart(R"(CREATE{SetTimer(100);}INIT{MessBox("hi","t",0,0);after=1;}TIMER{end;})"));
  EXPECT_EQ(Var("after"), 1);
  EXPECT_FALSE(WindowOpen());
  bool ran = false;
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    ran = true;
    QCoreApplication::exit(0);
  });
  RunEventLoop();  // returns at once; a loop that started would run the timer above
  EXPECT_FALSE(ran);
  Settle();
  EXPECT_EQ(Frame(), nullptr);
}

// Keys typed into a focused control are the control's: no KEYDOWN, KEYUP or CHARDOWN of the window
// runs; on the client area they run again.
TEST_F(ModalTest, FocusedControlsTakeTheirKeys) {
  ASSERT_TRUE(
      Restart("CREATE{CreateControl(100,\"\",\"Area\",0,0,100,50);CreateControl(101,\"\",\"Line\",0,60,100,20);"
              "CreateControl(0,\"b\",\"Push\",0,90,40,20);}INIT{kd=0;ku=0;cd=0;}"
              "KEYDOWN{kd=kd+1;}KEYUP{ku=ku+1;}CHARDOWN{cd=cd+1;}"));
  for (int index = 0; index < 3; ++index) {
    QWidget* control = controls.records[index].widget;
    control->setFocus();
    for (const char c : {'a', 'b', 'x'}) {
      const QString text(QChar::fromLatin1(c));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, text);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, text);
      QApplication::sendEvent(control, &press);
      QApplication::sendEvent(control, &release);
    }
    Settle();
    EXPECT_EQ(Var("kd") + Var("ku") + Var("cd"), 0) << controls.records[index].name;
  }
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(controls.records[0].widget)->toPlainText(), "abx");
  Client()->setFocus();
  Key(QEvent::KeyPress, Qt::Key_A, "a");
  Key(QEvent::KeyRelease, Qt::Key_A, "a");
  EXPECT_EQ(Var("kd"), 1);
  EXPECT_EQ(Var("ku"), 1);
  EXPECT_EQ(Var("cd"), 1);
}

}  // namespace
}  // namespace rokuro::testing
