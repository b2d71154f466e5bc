// Perspective, facing, shading, depth and order of the screen triangles.
#include <climits>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/error_number.h"
#include "pack_test_fixture.h"
#include "render3d/pack_commands.h"
#include "render3d/projection.h"

namespace rokuro::testing {
namespace {

class PackProjectionTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    // Room for 2000 triangles, so the 1500-triangle test fits in one pack.
    ASSERT_EQ(Run(Create3DPack, "0,2000"), kNoError);
  }
  void Add(const std::string& triangle) { ASSERT_EQ(Run(Add3DPack, "0," + triangle), kNoError) << triangle; }
  std::vector<ScreenTriangle> Project() { return ProjectPack(packs.pack[0], packs.view); }
  Pack& pack = packs.pack[0];
};

// With an eye distance of 1000, the vertex (100,0,100) lands at x = 100*1000/(1000+100) = 90.9,
// truncated to 90. The depth is (0+100+0)/3 = 33.3, truncated to 33. The tilted face comes out
// with a darker colour than the one given.
TEST_F(PackProjectionTest, TiltedTriangleIsShadedAndGetsItsMeanDepth) {
  Run(Set3DCenter, "0,0,1000");
  Add("0,0,0,100,0,100,0,100,0,255,128,0");
  const std::vector<ScreenTriangle> out = Project();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points, (std::array<ScreenPoint, 3>{{{0, 0}, {90, 0}, {0, 100}}}));
  EXPECT_EQ(out[0].red, 226);
  EXPECT_EQ(out[0].green, 113);
  EXPECT_EQ(out[0].blue, 0);
  EXPECT_EQ(out[0].depth, 33);

  CallHandler(Clear3DPack, nullptr, "0");
  Add("0,0,0,0,100,0,100,0,100,255,128,0");  // second and third vertex swapped
  EXPECT_TRUE(Project().empty());
}

// With an eye distance of 2000, the triangle at z = 2000 is halved: 31*2000/4000 = 15.5 and 41/2 =
// 20.5, each added to the centre and then truncated.
TEST_F(PackProjectionTest, PerspectiveAroundTheViewCentre) {
  Run(Set3DCenter, "400,300,2000");
  Add("0,0,0,31,0,0,0,41,0,1,1,1");
  Add("0,0,2000,31,0,2000,0,41,2000,1,1,1");
  const std::vector<ScreenTriangle> out = Project();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].points, (std::array<ScreenPoint, 3>{{{400, 300}, {431, 300}, {400, 341}}}));
  EXPECT_EQ(out[1].points, (std::array<ScreenPoint, 3>{{{400, 300}, {415, 300}, {400, 320}}}));  // 415.5, 320.5
  Run(Set3DCenter, "-400,-300,2000");
  // Truncated towards zero: -384.5 and -279.5.
  EXPECT_EQ(Project()[1].points, (std::array<ScreenPoint, 3>{{{-400, -300}, {-384, -300}, {-400, -279}}}));
}

// This vertex order faces away, so nothing is projected until a half turn about y shows the face.
TEST_F(PackProjectionTest, HalfATurnAboutYShowsTheBackFace) {
  Run(Set3DCenter, "0,0,1000");
  Add("0,0,0,0,100,0,100,0,100,200,200,200");
  ASSERT_TRUE(Project().empty());
  pack.rotation.y = 180;
  EXPECT_EQ(Project().size(), 1u);
}

// Both faces lie flat towards the viewer, and their colours pass through unshaded, even values
// outside 0 to 255 such as 300 and -1.
TEST_F(PackProjectionTest, FaceSquareToTheViewerKeepsItsColour) {
  Add("0,0,0,100,0,0,0,100,0,255,128,7");
  Add("0,0,5,100,0,5,0,100,5,300,-1,0");
  const std::vector<ScreenTriangle> out = Project();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>({out[0].red, out[0].green, out[0].blue}), (std::vector<int32_t>{255, 128, 7}));
  EXPECT_EQ(std::vector<int32_t>({out[1].red, out[1].green, out[1].blue}), (std::vector<int32_t>{300, -1, 0}));
}

TEST_F(PackProjectionTest, DepthIsTheTruncatedMeanAfterTheMove) {
  Add("0,0,-10,100,0,0,0,100,0,1,1,1");
  pack.position = {0, 0, 2.9};  // moved by 2
  ASSERT_EQ(Project().size(), 1u);
  EXPECT_EQ(Project()[0].depth, -1);  // (-8 + 2 + 2) / 3, towards zero
}

// The red field records the order of addition. Sorting puts the higher depth first. Of equal
// depths the later triangle comes first: 30(3), 20(4), 20(1), 10(2), 10(0), -5(5).
TEST(PackOrderTest, FarFirstAndOfEqualDepthsTheLaterFirst) {
  std::vector<ScreenTriangle> list;
  for (const int64_t depth : {10, 20, 10, 30, 20, -5}) {
    ScreenTriangle t;
    t.depth = depth;
    t.red = static_cast<int32_t>(list.size());  // the order of addition
    list.push_back(t);
  }
  OrderFarToNear(list);
  std::vector<int32_t> order;
  for (const ScreenTriangle& t : list) order.push_back(t.red);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 1, 2, 0, 5}));
}

// The eye sits at z = -1000. The third triangle is one unit in front of it, so its y of 100
// becomes 100*1000/1 = 100000. Moving the pack forward 1000 brings all three in front.
TEST_F(PackProjectionTest, TrianglesReachingTheEyeAreLeftOut) {
  Run(Set3DCenter, "0,0,1000");
  Add("0,0,-1000,100,0,0,0,100,0,1,1,1");    // a vertex in the eye
  Add("0,0,-1500,100,0,0,0,100,0,2,2,2");    // behind it
  Add("0,0,-999,100,0,0,0,100,-999,3,3,3");  // just in front: drawn, huge
  const std::vector<ScreenTriangle> out = Project();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points[2], (ScreenPoint{0, 100000}));

  pack.position.z = 1000;  // now all three are in front
  EXPECT_EQ(Project().size(), 3u);
}

// Extreme coordinates, positions and views must project to points no further than
// kScreenCoordinateLimit from 0. A view that projects nothing checks no points.
TEST_F(PackProjectionTest, ExtremeCoordinatesStayBounded) {
  const std::string big = std::to_string(INT_MAX), small = std::to_string(INT_MIN);
  Add(small + ",0,0," + big + ",0,0,0," + big + ",0,1,1,1");
  Add("0,0,-999," + big + ",0,-999,0," + big + ",-999,1,1,1");
  pack.position = {1e12, -1e12, 0};
  for (const char* view : {"0,0,1000", "0,0,2147483647", "-2147483648,2147483647,1", "0,0,-1000"}) {
    Run(Set3DCenter, view);
    pack.rotation.y = 45;
    for (const ScreenTriangle& t : Project()) {
      for (const ScreenPoint& p : t.points) {
        EXPECT_LE(std::abs(p.x), kScreenCoordinateLimit) << view;
        EXPECT_LE(std::abs(p.y), kScreenCoordinateLimit) << view;
      }
    }
  }
}

// 1500 triangles that all face the viewer are all returned, with no cap at 1024.
TEST_F(PackProjectionTest, MoreThan1024FacingTrianglesAreAllKept) {
  for (int i = 0; i < 1500; ++i) Add("0,0,0,100,0,0,0,100," + std::to_string(i) + ",1,1,1");
  EXPECT_EQ(Project().size(), 1500u);
}

}  // namespace
}  // namespace rokuro::testing
