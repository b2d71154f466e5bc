// Draw3DPack on a window's screen and on screen 0: pixels, depth order and the tie rule, and every
// triangle painted exactly as Triangle paints it.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/call.h"
#include "engine/error_number.h"
#include "graphics/pixel_lines.h"
#include "graphics/screens.h"
#include "platform/window.h"
#include "pack_test_fixture.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"
#include "render3d/projection.h"

namespace rokuro::testing {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);

class PackDrawTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    ResetColourTable();
    screens.selected = 1;
    window.screen = QImage(200, 200, QImage::Format_RGB32);
    window.screen.fill(kWhite);
    Run(Create3DPack, "0,10");
    Run(Set3DCenter, "0,0,1000");
  }
  void TearDown() override { ReleaseOffscreen(); }

  void Add(const std::string& triangle) { ASSERT_EQ(Run(Add3DPack, "0," + triangle), kNoError); }
  uint8_t Draw(std::string_view args = "0") {
    engine.errorNumber = 0;
    CallHandler(Draw3DPack, &window, args);
    return engine.errorNumber;
  }
  QRgb Pixel(int x, int y) const { return window.screen.pixel(x, y); }

  Window window;
};

TEST_F(PackDrawTest, TiltedTrianglePaintsItsShadedColourOnlyWhenClockwise) {
  struct Case {
    const char* triangle;
    QRgb inside;
  } cases[] = {{"0,0,0,100,0,100,0,100,0,255,128,0", qRgb(226, 113, 0)}, {"0,0,0,0,100,0,100,0,100,255,128,0", kWhite}};
  for (const Case& c : cases) {
    window.screen.fill(kWhite);
    Run(Clear3DPack, "0");
    Add(c.triangle);
    EXPECT_EQ(Draw(), kNoError);
    EXPECT_EQ(Pixel(20, 20), c.inside) << c.triangle;
    EXPECT_EQ(Pixel(0, 0), c.inside) << c.triangle;  // a vertex: the outline is painted too
    EXPECT_EQ(Pixel(80, 80), kWhite) << c.triangle;  // beyond the long edge
    EXPECT_EQ(Pixel(150, 150), kWhite) << c.triangle;
  }
}

TEST_F(PackDrawTest, DrawingTwiceGivesTheSamePixelsAndLeavesThePack) {
  Add("0,0,0,100,0,100,0,100,0,255,128,0");
  Add("10,10,50,150,20,0,30,190,10,20,200,90");
  packs.pack[0].rotation = {10, 20, 5};
  Draw();
  const QImage first = window.screen.copy();
  Draw();
  EXPECT_EQ(window.screen, first);
  EXPECT_EQ(packs.pack[0].count, 2);
  EXPECT_EQ(packs.pack[0].rotation.y, 20);
}

TEST_F(PackDrawTest, ColourComponentsKeepTheirLow8Bits) {
  Add("0,0,0,100,0,0,0,100,0,300,-1,256");
  Draw();
  EXPECT_EQ(Pixel(10, 10), qRgb(44, 255, 0));
}

TEST_F(PackDrawTest, NearerTrianglesCoverFartherOnes) {
  Add("0,0,0,60,0,0,0,60,0,255,0,0");          // near, added first
  Add("0,0,500,300,0,500,0,300,500,0,0,255");  // far, 0..200 on the screen
  Draw();
  EXPECT_EQ(Pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(Pixel(100, 50), qRgb(0, 0, 255));
}

TEST_F(PackDrawTest, OfEqualDepthsTheEarlierTriangleEndsOnTop) {
  Add("0,0,0,100,0,0,0,100,0,255,0,0");
  Add("20,20,0,150,20,0,20,150,0,0,255,0");
  Draw();
  EXPECT_EQ(Pixel(40, 40), qRgb(255, 0, 0));   // overlap
  EXPECT_EQ(Pixel(100, 40), qRgb(0, 255, 0));  // second only
}

TEST_F(PackDrawTest, TrianglesReachingTheEyeDrawNothing) {
  Add("0,0,-1000,100,0,0,0,100,0,255,0,0");
  Add("0,0,-3000,100,0,0,0,100,0,255,0,0");
  const QImage before = window.screen.copy();
  EXPECT_EQ(Draw(), kNoError);
  EXPECT_EQ(window.screen, before);
}

// Just in front of the eye a triangle is drawn huge; beyond the painter's range it is held at its edge.
TEST_F(PackDrawTest, TrianglesJustInFrontOfTheEyeCoverTheScreen) {
  struct Case {
    const char* view;
    const char* depth;  // one unit in front of the eye
  } cases[] = {{"0,0,1000", "-999"}, {"0,0,1000000", "-999999"}};
  for (const Case& c : cases) {
    window.screen.fill(kWhite);
    Run(Clear3DPack, "0");
    Run(Set3DCenter, c.view);
    const std::string z = c.depth;
    Add("0,0," + z + ",100,0," + z + ",0,100," + z + ",0,0,255");
    EXPECT_EQ(Draw(), kNoError);
    EXPECT_EQ(Pixel(199, 1), qRgb(0, 0, 255)) << c.view;
    EXPECT_EQ(Pixel(1, 199), qRgb(0, 0, 255)) << c.view;
  }
}

TEST_F(PackDrawTest, DrawsOnScreen0WhenItIsSelected) {
  screens.offscreenDeclared = true;
  screens.offscreenWidth = screens.offscreenHeight = 50;
  CreateOffscreen();
  screens.offscreen.fill(kWhite);
  screens.selected = 0;
  Add("0,0,0,100,0,0,0,100,0,10,20,30");
  Draw();
  EXPECT_EQ(screens.offscreen.pixel(5, 5), qRgb(10, 20, 30));
  EXPECT_EQ(Pixel(5, 5), kWhite);
}

// Triangle's pixels, made the way the polygon primitive is described: QPainter's even-odd fill of the
// closed polygon in the brush, then the outline with a 1-pixel pen, each edge leaving its end pixel
// to the next.
void PaintLikeTriangle(QImage& image, const ScreenTriangle& t) {
  const QRgb colour = qRgb(t.red & 0xFF, t.green & 0xFF, t.blue & 0xFF);
  const QPoint points[] = {
      {t.points[0].x, t.points[0].y}, {t.points[1].x, t.points[1].y}, {t.points[2].x, t.points[2].y}};
  {
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPolygon(points, 3, Qt::OddEvenFill);
  }
  for (int e = 0; e < 3; ++e) DrawLinePixels(image, points[e], points[(e + 1) % 3], {colour, false}, true, 0);
}

std::string Describe(const ScreenTriangle& t) {
  std::string text;
  for (const ScreenPoint& p : t.points) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

// Triangles in every orientation and of every shape, slivers, collinear and repeated corners,
// corners off the screen and far away, in each of the six orders of their corners.
TEST(PaintTrianglesTest, EveryTriangleHasTrianglesPixels) {
  std::mt19937 random(1515);
  const auto coordinate = [&](int extent) {
    switch (random() % 8) {
      case 0: return static_cast<int32_t>(random() % (8 * extent)) - 4 * extent;
      case 1: return static_cast<int32_t>(random() % (1u << 24)) - (1 << 23);
      case 2: return random() % 2 ? kScreenCoordinateLimit : -kScreenCoordinateLimit;
      default: return static_cast<int32_t>(random() % (extent + 16)) - 8;
    }
  };
  for (int i = 0; i < 6000; ++i) {
    ScreenTriangle t;
    for (ScreenPoint& p : t.points) p = {coordinate(64), coordinate(48)};
    if (i % 7 == 0) t.points[2] = {2 * t.points[1].x - t.points[0].x, 2 * t.points[1].y - t.points[0].y};  // collinear
    if (i % 11 == 0) t.points[2] = t.points[0];
    t.red = static_cast<int32_t>(random() % 600) - 100, t.green = static_cast<int32_t>(random() % 256), t.blue = 7;
    std::array<int, 3> order{0, 1, 2};
    do {
      const ScreenTriangle turned{
          {t.points[order[0]], t.points[order[1]], t.points[order[2]]}, t.red, t.green, t.blue, 0};
      QImage expected(64, 48, QImage::Format_RGB32), actual(64, 48, QImage::Format_RGB32);
      expected.fill(kWhite);
      actual.fill(kWhite);
      PaintLikeTriangle(expected, turned);
      PaintTriangles(actual, std::span<const ScreenTriangle>(&turned, 1));
      ASSERT_EQ(actual, expected) << Describe(turned);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// A whole pack turned to many sides: the picture is its visible triangles, far to near, each painted
// as Triangle paints it.
TEST_F(PackDrawTest, APackIsItsTrianglesPaintedAsTriangleFarToNear) {
  Run(Clear3DPack, "0");
  Run(Set3DCenter, "100,100,400");
  for (const char* triangle : {"-60,-60,0,60,-60,0,0,60,0,255,0,0", "-50,0,-50,50,0,-50,0,0,50,0,200,0",
                               "0,-70,0,70,0,30,-70,10,-30,20,40,250", "-30,-30,40,30,-30,40,0,40,-40,250,250,0",
                               "-80,20,10,-10,80,-20,60,-70,0,90,0,90"}) {
    Add(triangle);
    Add(triangle);  // the same again: an equal depth
  }
  size_t painted = 0;
  for (int turn = 0; turn < 360; turn += 23) {
    packs.pack[0].rotation = {static_cast<double>(turn), static_cast<double>(2 * turn % 360),
                              static_cast<double>(turn / 2)};
    std::vector<ScreenTriangle> triangles = ProjectPack(packs.pack[0], packs.view);
    OrderFarToNear(triangles);
    painted += triangles.size();
    QImage expected(200, 200, QImage::Format_RGB32);
    expected.fill(kWhite);
    for (const ScreenTriangle& t : triangles) PaintLikeTriangle(expected, t);
    window.screen.fill(kWhite);
    EXPECT_EQ(Draw(), kNoError);
    ASSERT_EQ(window.screen, expected) << "turn " << turn;
  }
  EXPECT_GT(painted, 16u * 3);  // about half the faces of every turn face the viewer
}

TEST_F(PackDrawTest, PackNumbersOutsideTheTableAreError40) {
  EXPECT_EQ(Draw("256"), kErrPackNumber);
  EXPECT_EQ(Draw("-1"), kErrPackNumber);
  EXPECT_EQ(Draw("5"), kNoError);  // never created: nothing to draw
}

}  // namespace
}  // namespace rokuro::testing
