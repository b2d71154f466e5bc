// Draw3DPack on a window's screen and on screen 0: pixels, depth order and the tie rule.
#include <QImage>

#include "engine/error_number.h"
#include "graphics/screens.h"
#include "platform/window.h"
#include "pack_test_fixture.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"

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
    Draw3DPack(&window, args);
    return engine.errorNumber;
  }
  QRgb Pixel(int x, int y) const { return window.screen.pixel(x, y); }

  Window window;
};

TEST_F(PackDrawTest, TiltedTrianglePaintsItsShadedColourOnlyWhenClockwise) {
  struct Case {
    const char* triangle;
    QRgb inside;
  } cases[] = {{"0,0,0,100,0,100,0,100,0,255,128,0", qRgb(226, 113, 0)},
               {"0,0,0,0,100,0,100,0,100,255,128,0", kWhite}};
  for (const Case& c : cases) {
    window.screen.fill(kWhite);
    Run(Clear3DPack, "0");
    Add(c.triangle);
    EXPECT_EQ(Draw(), kNoError);
    EXPECT_EQ(Pixel(20, 20), c.inside) << c.triangle;
    EXPECT_EQ(Pixel(0, 0), c.inside) << c.triangle;     // a vertex: the outline is painted too
    EXPECT_EQ(Pixel(80, 80), kWhite) << c.triangle;     // beyond the long edge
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

TEST_F(PackDrawTest, PackNumbersOutsideTheTableAreError40) {
  EXPECT_EQ(Draw("256"), kErrPackNumber);
  EXPECT_EQ(Draw("-1"), kErrPackNumber);
  EXPECT_EQ(Draw("5"), kNoError);  // never created: nothing to draw
}

}  // namespace
}  // namespace rokuro::testing
