// The editor's start state and the profile canvas: picking a point by the red of its marker,
// dragging it within the canvas, deselecting, and switching its edge off and on.
#include "editor_harness.h"

namespace rokuro::testing {
namespace {

class EditorCanvasTest : public EditorTest {};

TEST_F(EditorCanvasTest, InitSetsTheStartState) {
  EXPECT_EQ(Var("cr"), 128);
  EXPECT_EQ(Var("cg"), 180);
  EXPECT_EQ(Var("cb"), 255);
  EXPECT_EQ(Var("kaku"), 6);
  EXPECT_EQ(Var("part"), 0);
  EXPECT_EQ(Var("lbtn"), 0);
  EXPECT_EQ(Var("mvsp"), 1);
  ExpectProfileNear(CurrentProfile(), StartProfile());

  // The corner list holds 3 to 18, and 6 is chosen.
  QComboBox* kado = ControlWidget<QComboBox>("Kado");
  ASSERT_NE(kado, nullptr);
  ASSERT_EQ(kado->count(), 16);
  for (int entry = 0; entry < 16; ++entry) EXPECT_EQ(kado->itemText(entry), QString::number(entry + 3));
  EXPECT_EQ(kado->currentIndex(), 3);

  struct Bar {
    const char* name;
    int position, maximum;
  };
  for (const Bar& bar : {Bar{"RCol", 128, 255}, Bar{"GCol", 180, 255}, Bar{"BCol", 255, 255}, Bar{"X_Kaitenn", 30, 180},
                         Bar{"Y_Kaitenn", 80, 180}}) {
    SCOPED_TRACE(bar.name);
    EXPECT_EQ(ScrollPosition(bar.name), bar.position);
    EXPECT_EQ(Control(bar.name)->scrollPosition, bar.position);
    EXPECT_EQ(Control(bar.name)->scrollMaximum, bar.maximum);
  }
  EXPECT_EQ(ControlWidget<QLineEdit>("X_size")->text(), "1.0");
  EXPECT_EQ(ControlWidget<QLineEdit>("Y_size")->text(), "1.0");

  // The 3D view fills the window right of the canvas.
  ASSERT_EQ(Client()->size(), QSize(800, 600));
  EXPECT_EQ(Var("draw_x"), 304);
  EXPECT_EQ(Var("draw_y"), 100);
  EXPECT_EQ(Var("draw_w"), 800 - 312);
  EXPECT_EQ(Var("draw_h"), 600 - 108);

  // The mesh: 16 edges of 6 quads, in the start colour.
  ASSERT_EQ(Mesh().count, 16 * 6 * 2);
  const auto values = Mesh().Triangles();
  EXPECT_EQ(values[9], 128);
  EXPECT_EQ(values[10], 180);
  EXPECT_EQ(values[11], 255);
  ExpectHealthy();
}

// Every marker carries its point's index in red; only the selected one is blue.
TEST_F(EditorCanvasTest, MarkersCarryTheirIndexInRed) {
  for (int i = 0; i < kPoints; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    const QRgb pixel = ScreenPixel(Marker(i));
    EXPECT_EQ(qRed(pixel), i);
    EXPECT_EQ(qBlue(pixel), i == 0 ? 255 : 0);
  }
}

TEST_F(EditorCanvasTest, ClickOnAMarkerSelectsItsPoint) {
  for (int i : {7, 15, 1}) {
    SCOPED_TRACE("point " + std::to_string(i));
    const QPoint at = Marker(i) + QPoint(2, -2);  // anywhere on the marker
    PressAt(at);
    EXPECT_EQ(Var("part"), i);
    EXPECT_EQ(Var("lbtn"), 1);
    EXPECT_NEAR(Var("msx"), at.x() - Element("pos", i, 0), kCoordinateTolerance);
    EXPECT_NEAR(Var("msy"), at.y() - Element("pos", i, 1), kCoordinateTolerance);
    EXPECT_EQ(qBlue(ScreenPixel(Marker(i))), 255);
    ReleaseAt(Marker(i));
    EXPECT_EQ(Var("lbtn"), 0);
  }
  EXPECT_EQ(qBlue(ScreenPixel(Marker(0))), 0);          // the first selection lost its blue
  ExpectProfileNear(CurrentProfile(), StartProfile());  // a click without a move moves nothing
  ExpectHealthy();
}

struct DragCase {
  const char* what;
  QPoint grab;  // from the marker's centre
  QPoint to;
  QPointF expected;
};

class EditorDragTest : public EditorTest, public ::testing::WithParamInterface<DragCase> {};

// Point 4 of the start profile sits at (100, 420).
TEST_P(EditorDragTest, DraggedPointFollowsTheMouseWithinTheCanvas) {
  const DragCase& drag = GetParam();
  ASSERT_EQ(Marker(4), QPoint(100, 420));
  Profile expected = CurrentProfile();
  expected[4].x = drag.expected.x();
  expected[4].y = drag.expected.y();

  PressAt(Marker(4) + drag.grab);
  ASSERT_EQ(Var("part"), 4);
  DragTo(QPoint(130, 380));  // on the way
  DragTo(drag.to);
  ExpectProfileNear(CurrentProfile(), expected);
  // The mesh follows at once.
  EXPECT_NEAR(Element("pos2", 4, 0), drag.expected.x() - 24, kCoordinateTolerance);
  EXPECT_NEAR(Element("pos2", 4, 1), drag.expected.y() - 340, kCoordinateTolerance);
  EXPECT_EQ(Mesh().count, 16 * 6 * 2);
  // The marker is drawn where the point went, still carrying its index.
  if (drag.expected.x() < 280 && drag.expected.y() < 570) {
    EXPECT_EQ(qRed(ScreenPixel(Marker(4))), 4);
  }

  ReleaseAt(drag.to);
  DragTo(QPoint(200, 200));  // after the release the mouse moves nothing
  ExpectProfileNear(CurrentProfile(), expected);
  ExpectHealthy();
}

INSTANTIATE_TEST_SUITE_P(Drags, EditorDragTest,
                         ::testing::Values(DragCase{"Inside", {0, 0}, {150, 300}, {150, 300}},
                                           DragCase{"KeepsTheGrabOffset", {2, -3}, {150, 300}, {148, 303}},
                                           DragCase{"PastRightAndBottom", {0, 0}, {700, 599}, {280, 570}},
                                           DragCase{"PastLeftAndTop", {1, 1}, {3, 20}, {24, 116}},
                                           DragCase{"OntoTheCorners", {0, 0}, {24, 116}, {24, 116}}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.what; });

TEST_F(EditorCanvasTest, ClickOnEmptyCanvasDeselects) {
  const QPoint empty(200, 150);
  ASSERT_GT(qRed(ScreenPixel(empty)), 15);
  PressAt(empty);
  EXPECT_EQ(Var("part"), -1);
  EXPECT_EQ(Var("lbtn"), 0);
  EXPECT_EQ(qBlue(ScreenPixel(Marker(0))), 0);  // the selected marker lost its blue
  EXPECT_EQ(qRed(ScreenPixel(Marker(0))), 0);
  DragTo(QPoint(120, 300));
  ReleaseAt(QPoint(120, 300));
  ExpectProfileNear(CurrentProfile(), StartProfile());

  // Without a selection the edge buttons do nothing; the move buttons still move every point.
  Click("Sakujyo");
  Click("Fukkatu");
  ExpectProfileNear(CurrentProfile(), StartProfile());
  Profile moved = StartProfile();
  for (Point& point : moved) point.x -= 1;
  Click("Left");
  ExpectProfileNear(CurrentProfile(), moved);
  EXPECT_EQ(Var("part"), -1);
  ExpectHealthy();
}

// Clicks outside the canvas leave the selection; the axis lies on the canvas but holds no marker.
TEST_F(EditorCanvasTest, ClicksOutsideTheCanvasAreIgnored) {
  for (QPoint outside : {QPoint(23, 340), QPoint(281, 300), QPoint(100, 115), QPoint(100, 571), QPoint(600, 300)}) {
    SCOPED_TRACE(::testing::Message() << outside.x() << "," << outside.y());
    PressAt(outside);
    EXPECT_EQ(Var("part"), 0);
    EXPECT_EQ(Var("lbtn"), 0);
    ReleaseAt(outside);
  }
  PressAt(QPoint(24, 340));  // the axis: on the canvas, but no marker
  EXPECT_EQ(Var("part"), -1);
  ExpectHealthy();
}

TEST_F(EditorCanvasTest, DeleteAndRestoreTheSelectedEdge) {
  PressAt(Marker(3));
  ReleaseAt(Marker(3));
  ASSERT_EQ(Var("part"), 3);

  Click("Sakujyo");
  EXPECT_EQ(Element("pos", 3, 2), 0);
  EXPECT_EQ(Mesh().count, 15 * 6 * 2);
  Click("Sakujyo");  // again: still off
  EXPECT_EQ(Element("pos", 3, 2), 0);
  EXPECT_EQ(Mesh().count, 15 * 6 * 2);

  Click("Fukkatu");
  EXPECT_EQ(Element("pos", 3, 2), 1);
  EXPECT_EQ(Mesh().count, 16 * 6 * 2);
  ExpectProfileNear(CurrentProfile(), StartProfile());
  ExpectHealthy();
}

}  // namespace
}  // namespace rokuro::testing
