// Start-up: defaults, the current file name, failing CREATE, window sizes.
#include <QTemporaryDir>
#include <QScreen>

#include "engine/error_number.h"
#include "engine/texts.h"
#include "files/file_state.h"
#include "platform/metrics.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class StartupTest : public RuntimeTest {};

TEST_F(StartupTest, WithoutCreateTheWindowTakesTheDefaults) {
  ASSERT_TRUE(Start("INIT{ran=1;w=WIN_X;}"));
  const QSize screen = metrics::ScreenSize();
  EXPECT_EQ(Var("ran"), 1);
  EXPECT_EQ(Var("w"), screen.width() - 80);  // INIT sees the outer size used for creation
  EXPECT_EQ(Frame()->windowTitle(), QString::fromUtf8("実行中"));
  EXPECT_EQ(Frame()->pos(), QPoint(40, 40));
  EXPECT_EQ(Client()->width(), screen.width() - 80 - 2 * metrics::kBorderX);
  EXPECT_EQ(engine.system.winX, Client()->width());  // after SIZE, the client area's size
  EXPECT_EQ(engine.system.winY, Client()->height());
}

TEST_F(StartupTest, FailingCreateShowsTheBoxAndOpensNoWindow) {
  EXPECT_FALSE(Start("CREATE{x=1;Box(0,0,1,1,0,0);}INIT{ran=1;}"));
  EXPECT_EQ(engine.errorNumber, kErrBadStatement);  // a drawing command is no CREATE command
  EXPECT_EQ(host.main, nullptr);
  EXPECT_EQ(boxes,
            (std::vector<std::string>{std::string(texts::kErrorCaption) + "|" + std::string(texts::kProgramError)}));
  EXPECT_EQ(boxDetails,
            (std::vector<QString>{"error 6 in CREATE: Box(0,0,1,1,0,0) — no command, keyword or assignment"}));
}

// The box keeps its text and caption; its details are the failure line, with the source's place
// when the run knows it.
TEST_F(StartupTest, ErrorBoxDetailsAreTheFailureLine) {
  RunOptions options;
  options.sourceLocation = [](int32_t offset) { return "keys.rks:" + std::to_string(offset); };
  ASSERT_TRUE(Start("CREATE{Data(\"keys\",1,13);}INIT{i=13;keys(0,i)=1;}", "rokuro", options));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::string(texts::kErrorCaption) + "|" + std::string(texts::kProgramError));
  EXPECT_EQ(boxDetails[0],
            "error 10 in INIT: keys(0,i)=1 — index outside the array: keys(0,13), size 1×13\n"
            "  at keys.rks:36");
  EXPECT_EQ(RunFailure(), kErrElementRange);
}

TEST_F(StartupTest, CommandLineBecomesTheCurrentFileName) {
  struct Case {
    std::string commandLine, fileName;
  } cases[] = {
      {"\"/opt/rokuro\" ", "/opt/rokuro"},
      {"\"/opt/rokuro\" \"my file.dat\"", "/opt/rokuro my file.dat"},
      {"rokuro", "rokuro"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start("", c.commandLine));
    EXPECT_EQ(CurrentFileName(), c.fileName) << c.commandLine;
    ShutDown();
    Settle();
  }
}

TEST_F(StartupTest, ClientAreaIsExactlyWhatSetWinSizeAskedFor) {
  struct Case {
    std::string create;
  } cases[] = {
      {"SetWinSize(200,100);"},
      {"SetWinStyle(3);SetWinSize(200,100);"},
      {"SetWinStyle(2);SetWinSize(200,100);"},
      {"SetWinSize(200,100);Menu(\"&File\");PopupMenu(\"Open\");SetScrollBar(100,100);"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start("CREATE{" + c.create + "}"));
    EXPECT_EQ(Client()->size(), QSize(200, 100)) << c.create;
    EXPECT_EQ(engine.system.winX, 200) << c.create;
    ShutDown();
    Settle();
  }
}

TEST_F(StartupTest, WindowSettingsFromCreate) {
  ASSERT_TRUE(Start("CREATE{SetWinPos(100,120,0);SetCaption(\"\x95\xdb\x91\xb6\");SetWinStyle(7);x=8;}INIT{y=x;}"));
  EXPECT_EQ(Frame()->pos(), QPoint(100, 120));
  EXPECT_EQ(Frame()->windowTitle(), QString::fromUtf8("保存"));
  EXPECT_EQ(host.windowStyle, 0);
  EXPECT_EQ(Var("y"), 8);  // CREATE's variables stay for the later sections
}

// The screenshot is what a person sees: screen 1 with the controls drawn over it.
TEST_F(RuntimeTest, ScreenshotShowsTheControlsOverTheClientArea) {
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("shot.png")).toStdString();
  RunOptions options;
  options.screenshotPath = path;
  ASSERT_TRUE(
      Start("CREATE{SetWinSize(200,120);CreateControl(0,\"OK\",\"b\",10,10,80,30);"
            "CreateControl(101,\"\",\"e\",10,60,120,24);}",
            "rokuro", options));
  const QImage backing = host.main->screen.copy();
  ShutDown();
  Settle();
  const QImage shot = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(200, 120));
  auto differing = [&](const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += shot.pixel(x, y) != backing.pixel(x, y);
    }
    return count;
  };
  EXPECT_GT(differing(QRect(10, 10, 80, 30)), 40);   // the button's face, frame and caption
  EXPECT_GT(differing(QRect(10, 60, 120, 24)), 40);  // the edit box's frame
  EXPECT_EQ(differing(QRect(150, 0, 50, 60)), 0);    // the rest is screen 1
}

}  // namespace
}  // namespace rokuro::testing
