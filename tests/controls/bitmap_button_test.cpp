// Bitmap buttons: the frames in the image, the mouse on a real event path (press, click, drag off,
// hover), and the tooltip with shortened timer periods.
#include <QPushButton>
#include <QScreen>

#include <string>

#include "bitmap_button_fixture.h"
#include "controls/control_font.h"
#include "controls/notifications.h"
#include "controls/tooltip.h"
#include "controls/control_table.h"

namespace rokuro::testing {
namespace {

// Pixels x0..x1, y0..y1 (a row or a column, both ends included; an empty range checks nothing). The
// first pixel that differs is reported.
void ExpectLine(const QImage& image, int x0, int y0, int x1, int y1, QRgb colour, const std::string& what) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if ((image.pixel(x, y) & 0xffffffu) == colour) continue;
      ADD_FAILURE() << what << " at (" << x << ", " << y << ") of " << image.width() << " x " << image.height() << ": "
                    << std::hex << (image.pixel(x, y) & 0xffffffu) << " instead of " << colour;
      return;
    }
  }
}

// The raised face: white and light grey on the top and left, black and dark grey on the right and
// bottom; the sunken face the other way round. The outer right column and bottom row reach the far
// corner; the outer top row and left column stop one short of it.
void ExpectFace(const QImage& image, bool sunken) {
  const int a = image.width() - 1, b = image.height() - 1;
  const QRgb topLeftOuter = sunken ? kBlack : kWhite, topLeftInner = sunken ? kDark : kLight;
  const QRgb bottomRightOuter = sunken ? kWhite : kBlack, bottomRightInner = sunken ? kLight : kDark;
  const std::string face = sunken ? "sunken " : "raised ";
  ExpectLine(image, 0, 0, a - 1, 0, topLeftOuter, face + "top outer");
  ExpectLine(image, 0, 0, 0, b - 1, topLeftOuter, face + "left outer");
  ExpectLine(image, 1, 1, a - 2, 1, topLeftInner, face + "top inner");
  ExpectLine(image, 1, 1, 1, b - 2, topLeftInner, face + "left inner");
  ExpectLine(image, a, 0, a, b, bottomRightOuter, face + "right outer");
  ExpectLine(image, 0, b, a, b, bottomRightOuter, face + "bottom outer");
  ExpectLine(image, a - 1, 1, a - 1, b - 1, bottomRightInner, face + "right inner");
  ExpectLine(image, 1, b - 1, a - 1, b - 1, bottomRightInner, face + "bottom inner");
  ExpectLine(image, 2, 2, a - 2, b - 2, kGrey, face + "inside");
}

TEST_F(ButtonsTest, FramesOfSeveralSizes) {
  const QSize sizes[] = {{40, 24}, {32, 32}, {6, 5}, {2, 2}, {1, 1}};
  for (const QSize& size : sizes) Add(kBitmapButton, "b", "", 0, 0, size.width(), size.height());
  Create();
  for (int i = 0; i < controls.count; ++i) {
    ASSERT_NE(Button(i), nullptr);
    const QImage& image = Button(i)->Image();
    ASSERT_EQ(image.size(), sizes[i]);
    ExpectLine(image, 0, 0, image.width() - 1, image.height() - 1, kGrey, "a new image");
    Button(i)->DrawRaisedFace();
    ExpectFace(image, false);
    Button(i)->DrawSunkenFace();
    ExpectFace(image, true);
  }
  // The example of a 40 x 24 button, as pixels.
  Button(0)->DrawRaisedFace();
  EXPECT_EQ(Pixel(0, 38, 0), kWhite);
  EXPECT_EQ(Pixel(0, 0, 22), kWhite);
  EXPECT_EQ(Pixel(0, 39, 0), kBlack);
  EXPECT_EQ(Pixel(0, 0, 23), kBlack);
  EXPECT_EQ(Pixel(0, 39, 23), kBlack);
}

TEST_F(ButtonsTest, CreationGivesCommandIdAndNoImageForNoSize) {
  Add(kPushButton, "p");
  Add(kBitmapButton, "b", "", 10, 20, 40, 24);
  Add(kBitmapButton, "empty", "", 0, 0, 0, 24);
  Create();
  EXPECT_EQ(controls.records[1].commandId, 601);
  EXPECT_EQ(controls.records[1].pressed, 0);
  EXPECT_EQ(Button(1)->geometry(), QRect(10, 20, 40, 24));
  EXPECT_EQ(Button(0), nullptr);
  ASSERT_NE(Button(2), nullptr);
  EXPECT_TRUE(Button(2)->Image().isNull());
  Button(2)->DrawRaisedFace();  // nothing to draw on, and no harm
}

// In a dialog box a kind-1 control is a push button with its caption.
TEST_F(ButtonsTest, KindOneInADialogIsAPushButton) {
  window.dialog = true;
  Add(kBitmapButton, "b", "caption");
  Create();
  EXPECT_EQ(Button(0), nullptr);
  ASSERT_NE(WidgetOf<QPushButton>(0), nullptr);
  EXPECT_EQ(WidgetOf<QPushButton>(0)->text(), u"caption"_qs);
}

// A paint the system asks for draws the face of the pressed flag, except while a tooltip is up.
TEST_F(ButtonsTest, PaintDrawsTheFaceOfThePressedFlag) {
  Add(kBitmapButton, "b", "", 0, 0, 40, 24);
  Create();
  ShowFocused();
  ExpectFace(Button(0)->Image(), false);
  EXPECT_EQ(bitmapButtons.mainClientSize, window.client->size());
  controls.records[0].pressed = 1;
  Button(0)->repaint();
  ExpectFace(Button(0)->Image(), true);
  controls.records[0].pressed = 0;
  bitmapButtons.tooltipVisible = 1;
  Button(0)->repaint();
  ExpectFace(Button(0)->Image(), true);
}

TEST_F(ButtonsTest, ClickRunsTheSectionOnceAfterTheButtonIsUp) {
  Add(kPushButton, "first");
  const int index = Add(kBitmapButton, "b", "", 20, 20, 40, 24);
  Create();
  ShowFocused();
  BitmapButton* button = Button(index);
  bool raisedWhenRun = false;
  controls.notify = [&](int at, int code) {
    notices.push_back({at, code});
    raisedWhenRun = controls.records[index].pressed == 0 && Pixel(index, 0, 0) == kWhite && bitmapButtons.hover == 0;
  };
  QTest::mouseMove(button, {10, 10});
  EXPECT_EQ(bitmapButtons.hover, 1);
  QTest::mousePress(button, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(controls.records[index].pressed, 1);
  ExpectFace(button->Image(), true);
  EXPECT_TRUE(notices.empty());
  QTest::mouseRelease(button, Qt::LeftButton, {}, {12, 11});
  EXPECT_EQ(notices, (std::vector<Notice>{{index, kNotifyClick}}));
  EXPECT_TRUE(raisedWhenRun);
  ExpectFace(button->Image(), false);
}

TEST_F(ButtonsTest, DraggingOffCancelsTheClick) {
  Add(kBitmapButton, "b", "", 20, 20, 40, 24);
  Create();
  ShowFocused();
  BitmapButton* button = Button(0);
  QTest::mouseMove(button, {10, 10});
  QTest::mousePress(button, Qt::LeftButton, {}, {10, 10});
  QTest::mouseMove(button, {60, 10});
  EXPECT_EQ(controls.records[0].pressed, 0);
  EXPECT_EQ(bitmapButtons.hover, 0);
  ExpectFace(button->Image(), false);
  QTest::mouseRelease(button, Qt::LeftButton, {}, {60, 10});
  // Back on the button and released there: the press was given up, so still nothing.
  QTest::mouseMove(button, {10, 10});
  QTest::mouseRelease(button, Qt::LeftButton, {}, {10, 10});
  EXPECT_TRUE(notices.empty());
  ExpectFace(button->Image(), false);
}

// The inside test is strict, on the created size and on the main window's client area; an inactive
// program shows no hover.
TEST_F(ButtonsTest, HoverNeedsTheInsideAndTheFocus) {
  Add(kBitmapButton, "b", "", 600, 20, 100, 24);  // reaches past the 640-pixel client area
  Create();
  BitmapButton* button = Button(0);
  ShowFocused();
  window.client->clearFocus();
  QTest::mouseMove(button, {10, 10});
  EXPECT_EQ(bitmapButtons.hover, 0) << "no focus in the program";
  window.client->setFocus();
  for (const QPoint edge : {QPoint(0, 10), QPoint(10, 0)}) {
    QTest::mouseMove(button, edge);
    EXPECT_EQ(bitmapButtons.hover, 0) << edge.x() << "," << edge.y();
  }
  QTest::mouseMove(button, {1, 1});
  EXPECT_EQ(bitmapButtons.hover, 1);
  EXPECT_TRUE(button->HoverTimerActive());
  QTest::mouseMove(button, {39, 10});  // x 639 of the client area: still inside
  EXPECT_EQ(bitmapButtons.hover, 1);
  QTest::mouseMove(button, {40, 10});  // the client area's width: outside
  EXPECT_EQ(bitmapButtons.hover, 0);
  EXPECT_FALSE(button->HoverTimerActive());
}

TEST_F(ButtonsTest, SetControlSizeKeepsImageFrameAndHoverArea) {
  Add(kBitmapButton, "b", "", 20, 20, 40, 24);
  Create();
  ShowFocused();
  Run("SetControlSize", R"("b",50,60,80,60)");
  BitmapButton* button = Button(0);
  EXPECT_EQ(button->geometry(), QRect(50, 60, 80, 60));
  EXPECT_EQ(button->Image().size(), QSize(40, 24));
  Run("BmpBtPoint", R"("b",0,0,2)");
  ExpectFace(button->Image(), false);  // the point went under the frame at once
  QTest::mouseMove(button, {50, 30});
  EXPECT_EQ(bitmapButtons.hover, 0) << "beyond the created size";
  QTest::mouseMove(button, {30, 20});
  EXPECT_EQ(bitmapButtons.hover, 1);
}

// "保存": four bytes in code page 932.
constexpr const char* kSave = "\x95\xdb\x91\xb6";

class TooltipTest : public ButtonsTest {
 protected:
  int index = 0;
  BitmapButton* button = nullptr;

  // A button at (20, 20) with the caption; timers of 20 ms and 300 ms.
  void Make(const std::string& caption) {
    Add(kPushButton, "first");
    index = Add(kBitmapButton, "b", caption, 20, 20, 40, 24);
    Create();
    bitmapButtons.hoverDelayMs = 20;
    bitmapButtons.tooltipLifetimeMs = 300;
    ShowFocused();
    button = Button(index);
  }

  static ButtonTooltip* Tooltip() { return bitmapButtons.tooltip.data(); }
  static bool TooltipShown() { return Tooltip() && Tooltip()->isVisible(); }

  // Moves the mouse onto the button and waits for the tooltip; true when it came.
  [[nodiscard]] bool Hover(QPoint at) {
    QTest::mouseMove(button, at);
    return QTest::qWaitFor(TooltipShown, 2000);
  }
};

TEST_F(TooltipTest, OpensAfterTheDelayWithItsSizeAndPlaceAndClosesItself) {
  Make(kSave);
  QTest::mouseMove(button, {10, 12});
  EXPECT_FALSE(TooltipShown()) << "not before the hover delay";
  ASSERT_TRUE(QTest::qWaitFor([] { return TooltipShown(); }, 2000));
  ButtonTooltip* tooltip = Tooltip();
  EXPECT_EQ(tooltip->size(), QSize(4 * 6 + 12, 12 + 4));
  EXPECT_EQ(tooltip->pos(), button->mapToGlobal(QPoint(10, 12)) + QPoint(8, 24));
  EXPECT_TRUE(tooltip->isWindow());
  EXPECT_EQ(bitmapButtons.tooltipOwner, index);
  EXPECT_EQ(bitmapButtons.tooltipVisible, 1);
  EXPECT_EQ(QApplication::focusWidget(), window.client.data()) << "the tooltip takes no focus";
  EXPECT_EQ(QApplication::activeWindow(), &frame);

  // The rounded rectangle: black outline, white inside, the caption in black; the corners are cut
  // from the window's shape.
  const QImage face = tooltip->grab().toImage();
  EXPECT_EQ(face.pixel(0, 8) & 0xffffffu, kBlack);
  EXPECT_EQ(face.pixel(18, 15) & 0xffffffu, kBlack);
  EXPECT_EQ(face.pixel(3, 8) & 0xffffffu, kWhite);
  bool ink = false;
  for (int y = 3; y < 14; ++y) {
    for (int x = 8; x < 30; ++x) ink = ink || (face.pixel(x, y) & 0xffffffu) == kBlack;
  }
  EXPECT_TRUE(ink) << "the caption is drawn";
  EXPECT_FALSE(tooltip->mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(tooltip->mask().contains(QPoint(35, 15)));
  EXPECT_TRUE(tooltip->mask().contains(QPoint(18, 8)));
  EXPECT_TRUE(tooltip->mask().contains(QPoint(0, 8)));

  EXPECT_TRUE(QTest::qWaitFor([] { return !Tooltip(); }, 2000));
  EXPECT_EQ(bitmapButtons.tooltipVisible, 0);
  EXPECT_EQ(bitmapButtons.hover, 1) << "the mouse still rests on the button";
}

TEST_F(TooltipTest, FollowsTheControlFont) {
  Make("abc");
  Run("SetControlFont", R"("b","Monospace",10,20,0)");
  ASSERT_TRUE(Hover({10, 10}));
  EXPECT_EQ(Tooltip()->size(), QSize(3 * 10 + 12, 20 + 4));
}

TEST_F(TooltipTest, ClosesOnLeavePressAndRelease) {
  Make(kSave);
  ASSERT_TRUE(Hover({10, 10}));
  QTest::mouseMove(button, {10, 30});
  EXPECT_EQ(bitmapButtons.tooltipVisible, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return !Tooltip(); }, 1000));

  ASSERT_TRUE(Hover({10, 10}));
  QTest::mousePress(button, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(bitmapButtons.tooltipVisible, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return !Tooltip(); }, 1000));
  QTest::mouseRelease(button, Qt::LeftButton, {}, {10, 10});

  // Pressed on the edge, where the hover does not start, the hover begins while the button is held;
  // its tooltip opens, and the release closes it.
  notices.clear();
  QTest::mouseMove(button, {0, 10});
  QTest::mousePress(button, Qt::LeftButton, {}, {0, 10});
  ASSERT_TRUE(Hover({12, 10}));
  QTest::mouseRelease(button, Qt::LeftButton, {}, {12, 10});
  EXPECT_EQ(bitmapButtons.tooltipVisible, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return !Tooltip(); }, 1000));
  EXPECT_EQ(notices, (std::vector<Notice>{{index, kNotifyClick}}));
}

TEST_F(TooltipTest, EmptyCaptionShowsNone) {
  Make("");
  QTest::mouseMove(button, {10, 10});
  QTest::qWait(100);
  EXPECT_FALSE(button->HoverTimerActive()) << "the hover delay has passed";
  EXPECT_EQ(Tooltip(), nullptr);
  EXPECT_EQ(bitmapButtons.tooltipVisible, 0);
}

// Asked to become the active window or to take the focus, the tooltip stays without either.
TEST_F(TooltipTest, NeverTakesTheFocus) {
  Make(kSave);
  ASSERT_TRUE(Hover({10, 10}));
  Tooltip()->activateWindow();
  Tooltip()->setFocus(Qt::OtherFocusReason);
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), &frame);
  EXPECT_EQ(QApplication::focusWidget(), window.client.data());
}

}  // namespace
}  // namespace rokuro::testing
