// The pixel rules of the shape commands on both screens.
#include <vector>

#include "graphics/shapes.h"
#include "graphics_fixture.h"

namespace rokuro::testing {
namespace {

using ShapeTest = GraphicsTest;

// One expected colour at one coordinate of the selected screen.
struct PixelCheck {
  int x, y;
  QRgb colour;
};

// A statement run on a fresh screen, with the pixels it must leave.
struct ShapeRow {
  const char* statement;
  std::vector<PixelCheck> pixels;
};

// In these rows colour 0 is the black outline, 4 the green fill and 2 red. Corners given in either
// order draw the same box, a zero-width box draws nothing, and a one-wide box is a single red
// column. The circle reaches 10 and 30, so it also ends before x2 and y2. Pie 0 to 90 fills the
// upper-right quarter, and 90 to 0 fills the other three.
const std::vector<ShapeRow> kShapeRows = {
    // right and bottom edges excluded; the outline's last column and row are x2 - 1 and y2 - 1
    {"Box(10,10,20,20,0,4)",
     {{10, 10, kBlack},
      {19, 10, kBlack},
      {10, 19, kBlack},
      {19, 19, kBlack},
      {19, 15, kBlack},
      {11, 11, kGreen},
      {18, 18, kGreen},
      {20, 20, kWhite},
      {20, 15, kWhite},
      {15, 20, kWhite},
      {9, 9, kWhite}}},
    {"Box(20,20,10,10,0,4)", {{10, 10, kBlack}, {19, 19, kBlack}, {15, 15, kGreen}, {20, 20, kWhite}}},
    {"Box(10,10,10,20,0,4)", {{10, 10, kWhite}, {10, 15, kWhite}, {9, 15, kWhite}}},
    {"Box(10,10,11,20,2,4)", {{10, 10, kRed}, {10, 19, kRed}, {10, 20, kWhite}, {11, 15, kWhite}}},
    // a line's end pixel is not set, whichever way it runs
    {"Line(0,0,10,0,2)", {{0, 0, kRed}, {9, 0, kRed}, {10, 0, kWhite}}},
    {"Line(10,5,0,5,2)", {{10, 5, kRed}, {1, 5, kRed}, {0, 5, kWhite}}},
    {"Line(0,0,5,5,2)", {{0, 0, kRed}, {4, 4, kRed}, {5, 5, kWhite}}},
    {"Line(3,10,3,0,2)", {{3, 10, kRed}, {3, 1, kRed}, {3, 0, kWhite}}},
    {"Line(5,5,5,5,2)", {{5, 5, kWhite}}},
    // polygon edges set every vertex; the inside is filled
    {"FBox(10,10,30,10,30,30,10,30,0,4)",
     {{10, 10, kBlack}, {30, 10, kBlack}, {30, 30, kBlack}, {10, 30, kBlack}, {20, 20, kGreen}, {31, 20, kWhite}}},
    {"Triangle(10,10,30,10,10,30,0,4)",
     {{10, 10, kBlack}, {30, 10, kBlack}, {10, 30, kBlack}, {13, 13, kGreen}, {25, 25, kWhite}}},
    {"Circle(10,10,31,31,0,4)",
     {{10, 20, kBlack},
      {30, 20, kBlack},
      {20, 10, kBlack},
      {20, 30, kBlack},
      {20, 20, kGreen},
      {31, 20, kWhite},
      {20, 31, kWhite},
      {11, 11, kWhite}}},
    {"RBox(10,10,41,41,10,10,0,4)",
     {{10, 25, kBlack}, {25, 10, kBlack}, {25, 25, kGreen}, {10, 10, kWhite}, {41, 25, kWhite}}},
    // angles clockwise from twelve o'clock, from a1 to a2
    {"Pie(0,0,100,100,0,90,0,4)",
     {{75, 25, kGreen}, {60, 40, kGreen}, {25, 25, kWhite}, {25, 75, kWhite}, {75, 75, kWhite}}},
    {"Pie(0,0,100,100,90,0,0,4)", {{75, 25, kWhite}, {25, 25, kGreen}, {25, 75, kGreen}, {75, 75, kGreen}}},
    {"Chord(0,0,100,100,0,180,0,4)", {{75, 50, kGreen}, {25, 50, kWhite}}},
    {"Arc(0,0,100,100,0,90,0)", {{75, 25, kWhite}, {50, 50, kWhite}}},
};

// Each row runs on each screen from a fresh fixture, and the screen not selected must stay
// entirely white.
TEST_F(ShapeTest, PixelRulesHoldOnBothScreens) {
  for (int screen : {0, 1}) {
    for (const ShapeRow& row : kShapeRows) {
      SetUp();
      Select(screen);
      Run(row.statement);
      for (const PixelCheck& p : row.pixels)
        EXPECT_EQ(At(screen, p.x, p.y), p.colour)
            << row.statement << " at " << p.x << "," << p.y << " on screen " << screen;
      // A white image of the same size and format lets the whole other screen be compared at once.
      QImage white(Screen(1 - screen).size(), QImage::Format_RGB32);
      white.fill(kWhite);
      EXPECT_EQ(Screen(1 - screen), white) << row.statement << ": the other screen stays untouched";
    }
  }
}

// QRect's right() and bottom() are inclusive (left + width − 1), so the loops cover exactly width
// × height pixels.
int BlackPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == kBlack;
  return count;
}

// The 0 to 90 quarter runs from (50, 0) to (100, 50). The strips checked empty stop 4 pixels short
// of the centre lines, so the arc's own end pixels do not count.
TEST_F(ShapeTest, ArcDrawsOnlyTheQuarterFromA1ClockwiseToA2) {
  Run("Arc(0,0,100,100,0,90,0)");
  EXPECT_GT(BlackPixels(window.screen, QRect(52, 0, 48, 48)), 40);
  EXPECT_EQ(BlackPixels(window.screen, QRect(0, 0, 46, 100)), 0);
  EXPECT_EQ(BlackPixels(window.screen, QRect(0, 54, 100, 46)), 0);
}

// Angles run clockwise from twelve o'clock around the centre (50, 50), and 360 and 450 land where
// 0 and 90 do. At 45 degrees, 50 + 35.4 and 50 − 35.4 round to 85 and 15.
TEST_F(ShapeTest, ArcPointsFollowTheFormula) {
  struct Row {
    int angle;
    QPoint point;
  };
  const Corners box{0, 0, 100, 100};
  for (const Row& row : {Row{0, {50, 0}}, Row{360, {50, 0}}, Row{90, {100, 50}}, Row{180, {50, 100}}, Row{270, {0, 50}},
                         Row{45, {85, 15}}, Row{-90, {1, 50}}, Row{450, {100, 50}}}) {
    EXPECT_EQ(ArcPoint(box, row.angle), row.point) << row.angle;
  }
}

// The dots run on around the outline's corners, 1 on and 1 off; the gaps are white on the window and
// on screen 0 until a text command makes screen 0 transparent.
TEST_F(ShapeTest, DottedOutlinesPaintTheirGapsByBackgroundMode) {
  // This is the clockwise walk along Box(10,10,50,50)'s outline: 39 pixels a side, each corner
  // once, 156 in all. That lets k % 2 follow the dots across the corners.
  std::vector<QPoint> outline;
  for (int x = 10; x < 49; ++x) outline.emplace_back(x, 10);
  for (int y = 10; y < 49; ++y) outline.emplace_back(49, y);
  for (int x = 49; x > 10; --x) outline.emplace_back(x, 49);
  for (int y = 49; y > 10; --y) outline.emplace_back(10, y);

  struct Row {
    int screen;
    bool afterText;
    QRgb gap;
  };
  // The gaps are white in every case except on screen 0 after a text command, where the grey
  // beneath shows through.
  for (const Row& row : {Row{1, false, kWhite}, Row{1, true, kWhite}, Row{0, false, kWhite}, Row{0, true, kGrey}}) {
    SetUp();
    Select(row.screen);
    if (row.afterText) Run("PrintCode(0,0,0,8,16,0,0)");  // draws nothing, but sets the mode
    // Filling grey after the text command makes gaps that draw nothing distinguishable from white
    // ones.
    Screen(row.screen).fill(kGrey);
    Run("Box(10,10,50,50,-1,-1)");
    for (size_t k = 0; k < outline.size(); ++k) {
      const QPoint p = outline[k];
      ASSERT_EQ(At(row.screen, p.x(), p.y()), k % 2 == 0 ? kBlue : row.gap)
          << "outline pixel " << k << " screen " << row.screen << " after text " << row.afterText;
    }
    EXPECT_EQ(At(row.screen, 30, 30), kGrey);
    // The dotted line along row 100 puts a dot at 0 and a gap at 1, and its excluded end pixel at
    // 10 keeps the grey.
    Run("Line(0,100,10,100,-2)");
    EXPECT_EQ(At(row.screen, 0, 100), kRed);
    EXPECT_EQ(At(row.screen, 1, 100), row.gap);
    EXPECT_EQ(At(row.screen, 10, 100), kGrey);
  }
}

// Endpoints near the 32-bit limits must still draw the visible part, here through (100, 100) and
// (150, 5).
TEST_F(ShapeTest, CoordinatesFarOffTheScreenAreClippedNotWalked) {
  Run("Line(-2000000000,-2000000000,2000000000,2000000000,0)");
  EXPECT_EQ(At(1, 100, 100), kBlack);
  Run("Line(-2147483648,5,2000000000,5,2)");
  EXPECT_EQ(At(1, 150, 5), kRed);
  Run("Box(-2147483648,-2147483648,2000000000,2000000000,0,4)");
  EXPECT_EQ(At(1, 100, 100), kGreen);
  // Each of these fills with colour 1 over a box reaching far past the screen, and afterwards
  // (100, 100) must be blue.
  for (const char* statement : {"Circle(-2000000000,-2000000000,2000000000,2000000000,-2,1)",
                                "Pie(-2147483648,-2147483648,2000000000,2000000000,10,300,-2,1)",
                                "RBox(-2000000000,-2000000000,2000000000,2000000000,-2147483648,2000000000,0,1)",
                                "FBox(-2000000000,0,2000000000,0,2000000000,1000,-2000000000,1000,0,1)"}) {
    Run(statement);
  }
  EXPECT_EQ(At(1, 100, 100), kBlue);
}

}  // namespace
}  // namespace rokuro::testing
