// A sound played to its end (mode -1) holds every section back, yet a close request ends the wait: a
// click made meanwhile runs its section only after the command has returned, and the close request
// is then made again, so CLOSE runs as usual.
#include <QCloseEvent>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "runtime_harness.h"
#include "tests/sound/test_sounds.h"

namespace rokuro::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using SoundWaitTest = RuntimeTest;

TEST_F(SoundWaitTest, ACloseRequestEndsAWaitAndHeldInputFollowsIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string wave = WriteFile(folder.filePath("long.wav").toStdString(), ToneWave(30, 440, 8000));
  ASSERT_TRUE(Start("CREATE{SetWinSize(200,100);EntryWaveFile(0,\"" + wave +
                    "\");}"
                    "INIT{clicks=0;closes=0;seen=-1;}"
                    "RBUTTONDOWN{PlaySound(0,-1);seen=clicks;}"
                    "LBUTTONDOWN{clicks=clicks+1;}"
                    "CLOSE{closes=closes+1;}"));
  ASSERT_TRUE(WindowOpen());

  // Made here, posted from another thread while the one thread waits.
  auto* click = new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), Client()->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  auto* close = new QCloseEvent;
  QWidget* client = Client();
  QWidget* frame = Frame();
  std::thread user([=] {
    std::this_thread::sleep_for(200ms);
    QCoreApplication::postEvent(client, click);
    std::this_thread::sleep_for(200ms);
    QCoreApplication::postEvent(frame, close);
  });
  const Clock::time_point start = Clock::now();
  Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
  user.join();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_EQ(Var("seen"), 0) << "the click ran its section during the wait";
  Settle();
  EXPECT_EQ(Var("clicks"), 1);
  EXPECT_EQ(Var("closes"), 1);
  EXPECT_TRUE(WindowOpen());  // CLOSE did not end the program
}

}  // namespace
}  // namespace rokuro::testing
