// Screen selection, the colour table, window backgrounds and repaint erasing.
#include <QGuiApplication>
#include <QPalette>

#include <fstream>
#include <optional>

#include "engine/error_number.h"
#include "graphics/colours.h"
#include "graphics_fixture.h"

namespace rokuro::testing {
namespace {

using ScreenTest = GraphicsTest;

// Each row pairs a SelectScreen argument with the screen that a red point (colour 2) must land on,
// while the other screen stays white.
TEST_F(ScreenTest, SelectScreenKeepsTheLowEightBits) {
  struct Row {
    const char* select;
    int drawnOn;
  };
  // Only the low byte decides. 256 keeps 0 and stays on screen 0, while -1 keeps 255 and, like 1
  // and 2, selects screen 1.
  for (const Row& row : {Row{"SelectScreen(0)", 0}, Row{"SelectScreen(256)", 0}, Row{"SelectScreen(1)", 1},
                         Row{"SelectScreen(-1)", 1}, Row{"SelectScreen(2)", 1}}) {
    // Each row restarts from fresh white screens, so the previous row's point cannot spoil the
    // white check.
    SetUp();
    Run(row.select);
    Run("Point(3,3,2)");
    EXPECT_EQ(At(row.drawnOn, 3, 3), kRed) << row.select;
    EXPECT_EQ(At(1 - row.drawnOn, 3, 3), kWhite) << row.select;
  }
}

// The built-in editor finds its points by the red value of a marker drawn in colour 10.
TEST_F(ScreenTest, PaletteColoursReadBackExactlyOnBothScreens) {
  for (int screen : {0, 1}) {
    SetUp();
    Select(screen);
    Run("SetPal(10,300,-1,0)");  // low 8 bits of each channel
    Run("Point(7,7,10)");
    // 300 keeps 44 (300 − 256) and -1 keeps 255, which is exactly what reads back.
    EXPECT_EQ(Eval("GetPixelR(7,7)"), 44);
    EXPECT_EQ(Eval("GetPixelG(7,7)"), 255);
    EXPECT_EQ(Eval("GetPixelB(7,7)"), 0);

    Run("SetPal(10,5,0,0)");
    Run("Box(47,47,54,54,10,10)");
    EXPECT_EQ(Eval("GetPixelR(50,50)"), 5) << "screen " << screen;
    EXPECT_EQ(engine.system.answer, 5);
    EXPECT_EQ(At(screen, 7, 7), qRgb(44, 255, 0)) << "pixels already drawn keep their colour";
  }
}

// A colour index outside 0 to 15 in any argument stops the whole command and raises no error. This
// holds even when the command's other colour is valid, as in the box with outline 0 and fill 16.
TEST_F(ScreenTest, ColoursOutsideTheTableDrawNothing) {
  // Entries 16 and -1 are written first, so these checks show such indexes still draw nothing
  // after SetPal.
  Run("SetPal(16,1,2,3)");
  Run("SetPal(-1,1,2,3)");
  const QImage before = window.screen.copy();
  for (const char* statement : {"Box(10,10,20,20,16,7)", "Box(10,10,20,20,-16,-1)", "Box(10,10,20,20,0,16)",
                                "Line(0,0,50,50,-2147483648)", "Point(1,1,16)", "Point(1,1,-1)",
                                "FullPaint(-2147483648)", "Pie(0,0,100,100,0,90,0,99)", "Print(0,0,0,8,16,16,\"A\")"}) {
    Run(statement);
    EXPECT_EQ(window.screen, before) << statement;
  }
  EXPECT_FALSE(ErrorPending());
}

TEST_F(ScreenTest, SetWinColorChoosesAFixedBackground) {
  struct Row {
    int colour;
    std::optional<QColor> background;
  };
  const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
  // -1 means no background at all. 2, 7 and 13 give white, 14 grey, 15 silver, and 16 the running
  // style's button colour.
  for (const Row& row : {Row{-1, std::nullopt}, Row{0, QColor(0, 0, 0)}, Row{2, QColor(255, 255, 255)},
                         Row{7, QColor(255, 255, 255)}, Row{13, QColor(255, 255, 255)}, Row{14, QColor(128, 128, 128)},
                         Row{15, QColor(192, 192, 192)}, Row{16, buttonFace}}) {
    SetUp();
    Run("SetWinColor(" + std::to_string(row.colour) + ")", createCommands);
    EXPECT_FALSE(ErrorPending());
    EXPECT_EQ(screens.windowBackground, row.background) << row.colour;
  }
  // Values just past either end raise the window colour error and keep the default white
  // background.
  for (const char* statement : {"SetWinColor(17)", "SetWinColor(-2)"}) {
    SetUp();
    Run(statement, createCommands);
    EXPECT_EQ(engine.errorNumber, kErrWinColor) << statement;
    EXPECT_EQ(screens.windowBackground, QColor(Qt::white));
  }
}

// QRect(10, 10, 5, 5) covers 10 to 14, so (15, 15) keeps its grey. With no background, the erase
// leaves the grey in place.
TEST_F(ScreenTest, RepaintErasesWithTheBackgroundExceptHollow) {
  window.screen.fill(kGrey);
  window.background = QColor(0, 0, 0);
  EraseForRepaint(&window, QRect(10, 10, 5, 5));
  EXPECT_EQ(window.screen.pixel(10, 10), kBlack);
  EXPECT_EQ(window.screen.pixel(14, 14), kBlack);
  EXPECT_EQ(window.screen.pixel(15, 15), kGrey);

  window.background = std::nullopt;
  EraseForRepaint(&window, window.screen.rect());
  EXPECT_EQ(window.screen.pixel(20, 20), kGrey);
}

// Once screen 0 is released, drawing on it changes nothing and a pixel read gives 255.
TEST_F(ScreenTest, WithoutScreenZeroDrawingDoesNothingAndPixelsReadInvalid) {
  ReleaseOffscreen();
  Select(0);
  const QImage before = window.screen.copy();
  Run("FullPaint(0)");
  Run("Print(0,0,0,8,16,0,\"A\")");
  EXPECT_EQ(window.screen, before);
  EXPECT_EQ(Eval("GetPixelR(0,0)"), 255);

  screens.offscreenWidth = screens.offscreenHeight = 100000;  // far more than any display
  CreateOffscreen();
  // A size this large leaves screen 0 null.
  EXPECT_TRUE(screens.offscreen.isNull());
}

// Returns resident memory in KiB, reading the second field of /proc/self/statm and counting it as
// 4 KiB pages.
long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4;
}

// A screen 0 the size of a large display starts black and takes memory only where something is drawn;
// its undrawn pixels copied into the window arrive there opaque.
TEST_F(ScreenTest, ScreenZeroStartsBlackAndTakesMemoryOnlyWhereDrawnOn) {
  ReleaseOffscreen();
  screens.offscreenWidth = screens.offscreenHeight = 4096;  // 64 MiB
  const long before = ResidentKib();
  CreateOffscreen();
  Select(0);
  Run("Box(0,0,100,100,2,2)");
  // A 100 by 100 box must add under 16 MiB, which is a quarter of the full 64 MiB image.
  EXPECT_LT(ResidentKib() - before, 16 * 1024);
  EXPECT_EQ(At(0, 4095, 4095), kBlack);
  EXPECT_EQ(Eval("GetPixelR(4000,10)"), 0);
  // The box excludes its right and bottom edges, so (99, 99) is its last red pixel.
  EXPECT_EQ(At(0, 99, 99), kRed);

  // Each copy puts an undrawn part of screen 0 into a window filled with white, and (9, 9) must
  // arrive black.
  for (const char* copy : {"CopyBMP(0,200,200,10,10,1,5,5,10,10,0)", "CopyBMP(0,200,200,10,10,1,5,5,10,10,3)",
                           "CopyBMP(0,200,200,10,10,1,5,5,20,20,0)"}) {
    window.screen.fill(kWhite);
    Run(copy);
    // Reading the raw scanline compares all 32 stored bits, so a zero alpha byte would fail the
    // check.
    EXPECT_EQ(reinterpret_cast<const QRgb*>(window.screen.constScanLine(9))[9], kBlack) << copy;
  }
}

// On screen 0, FullPaint covers only 160 by 120 pixels from the origin. Column 160 and row 120
// stay white, and screen 1 is untouched.
TEST_F(ScreenTest, FullPaintCoversTheWindowSizeOnScreenZero) {
  Select(0);
  Run("FullPaint(2)");
  EXPECT_EQ(At(0, 0, 0), kRed);
  EXPECT_EQ(At(0, 159, 119), kRed);
  EXPECT_EQ(At(0, 160, 119), kWhite);
  EXPECT_EQ(At(0, 159, 120), kWhite);
  EXPECT_EQ(At(1, 0, 0), kWhite);
}

}  // namespace
}  // namespace rokuro::testing
