// CopyBMP, ShiftBMPColor, ClipBMP and the pixel reads.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <functional>

#include "graphics_fixture.h"

namespace rokuro::testing {
namespace {

// Each test starts with screen 0 painted by Origin at every position, so the expected colour of a
// copied pixel is Origin at the source coordinates it came from.
class BlockTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    for (int y = 0; y < screens.offscreen.height(); ++y)
      for (int x = 0; x < screens.offscreen.width(); ++x) screens.offscreen.setPixel(x, y, Origin(x, y));
  }
};

// dw < 0 moves the corner by -dw - 2 and dh < 0 by -dh - 1; the block then runs back from there.
TEST_F(BlockTest, CopyBmpPlacesStraightAndMirroredBlocks) {
  // One CopyBMP statement from screen 0 onto screen 1, and the screen-1 rectangle it should cover.
  struct Row {
    const char* statement;
    QRect covered;
    std::function<QPoint(int, int)> sourceOf;  // the source pixel that lands on (x, y)
  };
  // With dw = -100 the corner moves from 10 to 10 + 98 = 108, which takes source column 0, and the
  // block runs back to 9, which takes column 99. With dh = -50 it moves from 20 to 69 and runs
  // back to 20. In the fourth row a 10 x 10 source stretches to 20 x 30, so each source pixel
  // covers 2 columns and 3 rows. Raster mode 7 is expected to give a plain copy.
  const Row rows[] = {
      {"CopyBMP(0,0,0,100,50,1,10,20,100,50,0)", QRect(10, 20, 100, 50),
       [](int x, int y) { return QPoint(x - 10, y - 20); }},
      {"CopyBMP(0,0,0,100,50,1,10,20,-100,50,0)", QRect(9, 20, 100, 50),
       [](int x, int y) { return QPoint(108 - x, y - 20); }},
      {"CopyBMP(0,0,0,100,50,1,10,20,100,-50,0)", QRect(10, 20, 100, 50),
       [](int x, int y) { return QPoint(x - 10, 69 - y); }},
      {"CopyBMP(0,5,6,10,10,1,0,0,20,30,0)", QRect(0, 0, 20, 30),
       [](int x, int y) { return QPoint(5 + x / 2, 6 + y / 3); }},
      {"CopyBMP(0,0,0,100,50,1,10,20,100,50,7)", QRect(10, 20, 100, 50),
       [](int x, int y) { return QPoint(x - 10, y - 20); }},
  };
  for (const Row& row : rows) {
    // Running the set-up again repaints screen 0 before each statement, so no row sees the
    // previous row's block.
    SetUp();
    Run(row.statement);
    for (int y = 0; y < window.screen.height(); ++y) {
      for (int x = 0; x < window.screen.width(); ++x) {
        const QPoint from = row.sourceOf(x, y);
        // Every pixel outside the covered rectangle must stay white.
        const QRgb expected = row.covered.contains(x, y) ? Origin(from.x(), from.y()) : kWhite;
        ASSERT_EQ(window.screen.pixel(x, y), expected) << row.statement << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(BlockTest, CopyBmpRasterModes) {
  struct Row {
    int mode;
    QRgb result;
  };
  // The modes traced on the first channel: 0 copies 0x0f; 1 gives its inverse 0xf0; 2 gives 0x0f |
  // 0x33 = 0x3f; 3 gives 0x0f & 0x33 = 0x03; 4 gives 0x0f ^ 0x33 = 0x3c. Mode -1 copies as mode 0
  // does.
  const QRgb source = qRgb(0x0f, 0xf0, 0x55), destination = qRgb(0x33, 0x33, 0xff);
  for (const Row& row : {Row{0, source}, Row{1, qRgb(0xf0, 0x0f, 0xaa)}, Row{2, qRgb(0x3f, 0xf3, 0xff)},
                         Row{3, qRgb(0x03, 0x30, 0x55)}, Row{4, qRgb(0x3c, 0xc3, 0xaa)}, Row{-1, source}}) {
    screens.offscreen.fill(source);
    window.screen.fill(destination);
    Run("CopyBMP(0,0,0,4,4,1,0,0,4,4," + std::to_string(row.mode) + ")");
    EXPECT_EQ(window.screen.pixel(2, 2), row.result) << "mode " << row.mode;
    // (4, 4) lies just outside the 4 x 4 block and keeps the destination colour.
    EXPECT_EQ(window.screen.pixel(4, 4), destination);
  }
}

// 50 x 40 blocks of screen 0 onto itself, overlapping in every direction.
TEST_F(BlockTest, CopyBmpWithinOneScreenReadsThePixelsAsTheyWere) {
  struct Row {
    const char* statement;
    int sx, sy, dx, dy;
    bool mirrored;
  };
  for (const Row& row : {Row{"CopyBMP(0,0,0,50,40,0,1,0,50,40,0)", 0, 0, 1, 0, false},
                         Row{"CopyBMP(0,0,0,50,40,0,0,1,50,40,0)", 0, 0, 0, 1, false},
                         Row{"CopyBMP(0,1,1,50,40,0,0,0,50,40,0)", 1, 1, 0, 0, false},
                         Row{"CopyBMP(0,0,0,50,40,0,2,1,50,-40,0)", 0, 0, 2, 1, true}}) {
    SetUp();
    Run(row.statement);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 50; ++x) {
        // The copied block must hold the source pixels as they were before any were written, even
        // where source and destination overlap. In the mirrored row, destination row y takes
        // source row 39 - y.
        const QRgb expected = Origin(row.sx + x, row.sy + (row.mirrored ? 39 - y : y));
        ASSERT_EQ(screens.offscreen.pixel(row.dx + x, row.dy + y), expected)
            << row.statement << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(BlockTest, CopyBmpOffBothScreensIsBounded) {
  // The extreme corners and sizes only have to return without touching memory off the screens.
  Run("CopyBMP(0,-2147483648,-2147483648,2000000000,2000000000,1,-2147483648,-2147483648,-2147483648,-2147483648,0)");
  // A 1 x 1 source stretched to 2000000000 square from (0, 0) covers all of screen 1, including
  // its last corner.
  Run("CopyBMP(0,0,0,1,1,1,0,0,2000000000,2000000000,0)");
  EXPECT_EQ(window.screen.pixel(199, 149), Origin(0, 0));
}

TEST_F(BlockTest, ShiftBmpColorScalesEveryChannel) {
  struct Row {
    int percent;
    QRgb result;
  };
  // Each channel is scaled and held to 0..255: 50% of 255 gives 127, 200% of 200 and of 255 gives
  // 255, and a percent of zero or below gives black. A percent of 1000000000 gives white.
  for (const Row& row : {Row{50, qRgb(100, 50, 127)}, Row{100, qRgb(200, 100, 255)}, Row{200, qRgb(255, 200, 255)},
                         Row{0, kBlack}, Row{-50, kBlack}, Row{1000000000, qRgb(255, 255, 255)}}) {
    window.screen.fill(kWhite);
    QPainter(&window.screen).fillRect(0, 0, 10, 10, QColor(200, 100, 255));
    Run("ShiftBMPColor(1,0,0,10,10,1,20,0," + std::to_string(row.percent) + ")");
    // The 10 x 10 block lands at (20, 0), so (20, 0) and (29, 9) are its corners and (30, 9) lies
    // just past it.
    EXPECT_EQ(window.screen.pixel(20, 0), row.result) << row.percent;
    EXPECT_EQ(window.screen.pixel(29, 9), row.result) << row.percent;
    EXPECT_EQ(window.screen.pixel(30, 9), kWhite);
    EXPECT_EQ(window.screen.pixel(5, 5), qRgb(200, 100, 255)) << "the source stays";
  }
}

TEST_F(BlockTest, ClipBmpPutsTheBlockOnTheClipboard) {
  // ClipBMP reads from the selected screen, here the Origin pattern of screen 0.
  Select(0);
  Run("ClipBMP(10,20,30,40)");
  const QImage clipped = QGuiApplication::clipboard()->image();
  ASSERT_EQ(clipped.size(), QSize(30, 40));
  EXPECT_EQ(clipped.pixel(0, 0), Origin(10, 20));
  EXPECT_EQ(clipped.pixel(29, 39), Origin(39, 59));

  Run("ClipBMP(190,140,1000000000,1000000000)");  // only what lies on the screen
  // Starting at (190, 140) on the 200 x 150 screen, only a 10 x 10 block fits.
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(10, 10));
}

TEST_F(BlockTest, PixelReadsAreStatementsAndValuesAndSetAnswer) {
  Run("Point(5,5,15)");
  Run("GetPixelR(5,5)");
  // As a statement, the read leaves its value in the answer.
  EXPECT_EQ(engine.system.answer, 192);
  EXPECT_EQ(Eval("GetPixelG(5,5)+1"), 193);
  // Inside an expression the read gives the expression its 192, and the answer holds 192, not the
  // result 193.
  EXPECT_EQ(engine.system.answer, 192);
  struct Row {
    const char* expression;
    double value;
  };
  // Positions off the screen read 255 both as value and as answer. (199, 149) is the last pixel on
  // the screen and holds the white fill.
  for (const Row& row : {Row{"GetPixelB(-1,-1)", 255}, Row{"GetPixelR(200,0)", 255}, Row{"GetPixelG(0,150)", 255},
                         Row{"GetPixelR(199,149)", 255}}) {
    EXPECT_EQ(Eval(row.expression), row.value) << row.expression;
    EXPECT_EQ(engine.system.answer, row.value) << row.expression;
  }
  Select(0);
  // With screen 0 selected, the reads come from the Origin pattern, whose red and green at (3, 4)
  // are 3 and 4.
  EXPECT_EQ(Eval("GetPixelR(3,4)"), 3);
  EXPECT_EQ(Eval("GetPixelG(3,4)"), 4);
}

}  // namespace
}  // namespace rokuro::testing
