// Window events that re-enter their own sections, and window sizes and positions at the ends of the
// integer range: the stack of runs stays bounded, the arithmetic saturates, screen 1 stays bounded.
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>

#include "engine/limits.h"
#include "host/dialog_box.h"
#include "platform/metrics.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class WindowLimitsTest : public RuntimeTest {
 protected:
  // Lets events through until `done` holds or a minute has gone by.
  static bool SettleUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) Settle();
    return done();
  }
};

// Each SIZE resizes the window again, so each SetWinSize runs SIZE inside the SIZE that called it,
// from the first SIZE, the one that showing the window runs, on; `deepest` counts how many SIZE runs
// were on the stack at once. 1000 runs are far more than the stack would hold nested (the end-to-end
// test runs 3000 on a real X server).
TEST_F(WindowLimitsTest, SizeSectionThatResizesItsWindowRunsToItsEnd) {
  ASSERT_TRUE(
      Start("CREATE{n=0;d=0;deepest=0;}"
            "SIZE{n=n+1;d=d+1;if(d>deepest){deepest=d;}if(n<1000){SetWinSize(100+n%700,100+n%500);}d=d-1;}"
            "PAINT{FullPaint(n%15);}"));
  EXPECT_TRUE(SettleUntil([] { return Var("n") >= 1000; }));
  EXPECT_TRUE(WindowOpen());
  EXPECT_TRUE(boxes.empty());
  EXPECT_GT(Var("deepest"), 1);  // the runs did nest, as far as the limit
  EXPECT_LE(Var("deepest"), kEventNestingLimit);
  EXPECT_EQ(Var("d"), 0);
}

// From the first MOVE, the one that showing the window runs, on.
TEST_F(WindowLimitsTest, MoveSectionThatMovesItsWindowRunsToItsEnd) {
  ASSERT_TRUE(
      Start("CREATE{k=0;d=0;deepest=0;}"
            "MOVE{k=k+1;d=d+1;if(d>deepest){deepest=d;}if(k<500){SetWinPos(k%300,k%200,0);}d=d-1;}"));
  EXPECT_TRUE(SettleUntil([] { return Var("k") >= 500; }));
  EXPECT_TRUE(WindowOpen());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Frame()->pos(), QPoint(499 % 300, 499 % 200));
  EXPECT_GT(Var("deepest"), 1);
  EXPECT_LE(Var("deepest"), kEventNestingLimit);
}

// The dialog box's SIZE runs the same way, from its first on.
TEST_F(WindowLimitsTest, DialogSizeSectionThatResizesItsDialogRunsToItsEnd) {
  ASSERT_TRUE(Start("CREATE{m=0;}Open{DlgBox(\"D\");}DSIZE{m=m+1;if(m<400){SetWinSize(100+m%200,100);}}"));
  RunSection(host.main.get(), "Open");
  Settle();
  ASSERT_NE(dialog.window, nullptr);
  EXPECT_TRUE(SettleUntil([] { return Var("m") >= 400; }));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dialog.window->client->size(), QSize(100 + 399 % 200, 100));
}

// Sizes and positions at the ends of the integer range: sizes stop at the largest client area,
// positions at the window system's coordinates, and nothing overflows on the way (2147483647 reads
// as 2^31 in single precision, which wraps to -2^31 as an integer).
TEST_F(WindowLimitsTest, ExtremeSizesAndPositionsSaturate) {
  constexpr int kMax = metrics::kMaxClientSide;
  struct Case {
    const char* statement;
    QSize client;
  } cases[] = {
      {"SetWinSize(2147483000,50);", QSize(kMax, 50)},
      {"SetWinSize(50,2147483000);", QSize(50, kMax)},
      {"SetWinSize(2147483647,300);", QSize(0, 300)},
      {"SetWinPos(2147483000,0,0);", QSize(200, 100)},
      {"SetWinPos(-2147483000,2147483647,1);", QSize(200, 100)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(std::string("CREATE{SetWinPos(40,40,0);SetWinSize(200,100);}A{") + c.statement + "}"));
    RunSection(host.main.get(), "A");
    Settle();
    EXPECT_EQ(Client()->size(), c.client) << c.statement;
    EXPECT_EQ(host.main->screen.size(), c.client.isEmpty() ? QSize(0, 0) : c.client) << c.statement;
    EXPECT_EQ(engine.system.winX, c.client.width()) << c.statement;
    EXPECT_LE(std::abs(Frame()->x()), metrics::kMaxCoordinate) << c.statement;
    EXPECT_LE(std::abs(Frame()->y()), metrics::kMaxCoordinate) << c.statement;
    EXPECT_TRUE(boxes.empty()) << c.statement;
    ShutDown();
    Settle();
  }
}

TEST_F(WindowLimitsTest, CreateSizesAndPositionsSaturate) {
  ASSERT_TRUE(
      Start("CREATE{SetWinSize(2147483000,-5);SetWinPos(2147483000,-2147483000,1);}"
            "INIT{x=WIN_X;y=WIN_Y;l=WIN_L;t=WIN_T;}"));
  EXPECT_EQ(Var("x"), metrics::kMaxClientSide + 2 * metrics::kBorderX);
  EXPECT_EQ(Var("y"), metrics::kCaptionAllowance);
  EXPECT_EQ(Var("l"), metrics::kMaxCoordinate);
  EXPECT_EQ(Var("t"), -metrics::kMaxCoordinate);
  EXPECT_EQ(Client()->size(), QSize(metrics::kMaxClientSide, 0));
}

// However the window itself is sized, its client area and screen 1 stop at their largest size (one
// side at a time, so that the test paints no 8192 x 8192 picture).
TEST_F(WindowLimitsTest, ScreenOneStopsAtTheLargestClientArea) {
  ASSERT_TRUE(Start("CREATE{Menu(\"F\");PopupMenu(\"Open\");SetScrollBar(10,10);SetWinSize(200,100);}"));
  const int height = Client()->height();
  Frame()->resize(100000, Frame()->height());
  Settle();
  const QSize largest(metrics::kMaxClientSide, height);
  EXPECT_EQ(Client()->size(), largest);
  EXPECT_EQ(host.main->screen.size(), largest);
  EXPECT_EQ(engine.system.winX, largest.width());
  Frame()->resize(300, 100000);
  Settle();
  EXPECT_EQ(Client()->height(), metrics::kMaxClientSide);
  EXPECT_EQ(host.main->screen.height(), metrics::kMaxClientSide);
  Frame()->resize(300, 200);
  Settle();
  EXPECT_EQ(host.main->screen.size(), Client()->size());
}

}  // namespace
}  // namespace rokuro::testing
