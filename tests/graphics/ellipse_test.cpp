// Circle, the arc figures and the rounded corners of RBox: one ellipse outline for all of them.
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics_fixture.h"

namespace rokuro::testing {
namespace {

struct Box {
  int x1, y1, x2, y2;
  std::string Args() const {
    return std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," + std::to_string(y2);
  }
};

class EllipseTest : public GraphicsTest {
 protected:
  // The picture on screen 1 after one statement on a white screen.
  QImage Picture(const std::string& statement) {
    window.screen.fill(kWhite);
    Run(statement);
    return window.screen.copy();
  }
  // QPainter's own ellipse in the same box (its rectangle reaches one pixel further than its width).
  QImage PainterEllipse(const Box& box, bool filled) {
    QImage image(window.screen.size(), QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromRgb(kBlack), 0));
    painter.setBrush(filled ? QBrush(QColor::fromRgb(kGreen)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(box.x1, box.y1, box.x2 - box.x1 - 1, box.y2 - box.y1 - 1));
    return image;
  }
};

QImage Where(const QImage& image, QRgb colour) {
  QImage mask(image.size(), QImage::Format_RGB32);
  mask.fill(kWhite);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) mask.setPixel(x, y, kBlack);
  return mask;
}
QImage Painted(const QImage& image) {
  QImage mask(image.size(), QImage::Format_RGB32);
  mask.fill(kWhite);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) mask.setPixel(x, y, kBlack);
  return mask;
}
// Masks: black where set.
QImage Union(const QImage& a, const QImage& b) {
  QImage out = a.copy();
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) == kBlack) out.setPixel(x, y, kBlack);
  return out;
}
bool Within(const QImage& part, const QImage& whole) { return Union(part, whole) == whole; }

// Whether everything painted lies in the box and the picture is its own mirror image, left to right
// and top to bottom, about the box's middle.
bool InBoxAndSymmetric(const QImage& image, const Box& box) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool inBox = x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
      if (!inBox) {
        if (image.pixel(x, y) != kWhite) return false;
        continue;
      }
      const QRgb p = image.pixel(x, y);
      if (p != image.pixel(box.x1 + box.x2 - 1 - x, y) || p != image.pixel(x, box.y1 + box.y2 - 1 - y)) return false;
    }
  return true;
}

// Whether something is painted on each of the box's four sides.
bool TouchesAllSides(const QImage& image, const Box& box) {
  bool left = false, right = false, top = false, bottom = false;
  for (int y = box.y1; y < box.y2; ++y)
    for (int x = box.x1; x < box.x2; ++x) {
      if (image.pixel(x, y) == kWhite) continue;
      left |= x == box.x1, right |= x == box.x2 - 1, top |= y == box.y1, bottom |= y == box.y2 - 1;
    }
  return left && right && top && bottom;
}

// The outline touches all four sides of its box, and on every row the pixels between the leftmost
// and the rightmost outline pixel that are not outline are the inside.
void ExpectReachesTheBoxAndFillsBetween(const QImage& image, const Box& box, const std::string& what) {
  const QImage outline = Where(image, kBlack);
  EXPECT_TRUE(TouchesAllSides(outline, box)) << what;
  for (int y = box.y1; y < box.y2; ++y) {
    int first = -1, last = -1;
    for (int x = box.x1; x < box.x2; ++x) {
      if (outline.pixel(x, y) != kBlack) continue;
      if (first < 0) first = x;
      last = x;
    }
    ASSERT_GE(first, 0) << what << ": row " << y << " has no outline";
    for (int x = first + 1; x < last; ++x) {
      if (outline.pixel(x, y) != kBlack) {
        ASSERT_EQ(image.pixel(x, y), kGreen) << what << " at " << x << "," << y;
      }
    }
  }
}

// Every box from 2 x 2 to 60 x 60 pixels and a few larger ones: where QPainter's own solid ellipse
// stays in its box, touches its four sides and is symmetric, Circle is exactly that ellipse; where it
// is not (some flat boxes, whose painter outline leaves the box, stops short of its sides or is
// drawn on one side only), Circle still is.
TEST_F(EllipseTest, CircleIsThePaintersEllipseKeptInItsBox) {
  std::vector<Box> boxes;
  for (int w = 2; w <= 60; ++w)
    for (int h = 2; h <= 60; ++h) boxes.push_back({3, 4, 3 + w, 4 + h});
  for (const Box& box :
       {Box{0, 0, 200, 150}, Box{10, 10, 50, 50}, Box{7, 3, 190, 140}, Box{1, 2, 150, 101}, Box{0, 5, 199, 46}})
    boxes.push_back(box);
  int agreed = 0;
  for (const Box& box : boxes) {
    const std::string what = "Circle(" + box.Args() + ")";
    window.screen = QImage(box.x2 + 2, box.y2 + 2, QImage::Format_RGB32);  // just round the box
    const QImage outline = Picture("Circle(" + box.Args() + ",0,-1)");
    const QImage filled = Picture("Circle(" + box.Args() + ",0,4)");
    ASSERT_TRUE(InBoxAndSymmetric(outline, box)) << what;
    ASSERT_EQ(Where(filled, kBlack), outline) << what << ": the fill leaves the outline alone";
    ExpectReachesTheBoxAndFillsBetween(filled, box, what);
    const QImage painter = PainterEllipse(box, false);
    if (!InBoxAndSymmetric(painter, box) || !TouchesAllSides(painter, box)) continue;
    ++agreed;
    ASSERT_EQ(outline, painter) << what;
    ASSERT_EQ(filled, PainterEllipse(box, true)) << what;
  }
  EXPECT_GT(agreed, static_cast<int>(boxes.size()) * 9 / 10);
}

// The box of the report: Circle covers 10..49 both ways, and so does every arc figure cut from it.
TEST_F(EllipseTest, ArcFiguresReachTheEdgesOfTheCircle) {
  const QImage pie = Painted(Picture("Pie(10,10,50,50,0,180,0,4)"));      // the right half
  const QImage chord = Painted(Picture("Chord(10,10,50,50,180,0,0,4)"));  // the left half
  const QImage arc = Painted(Picture("Arc(10,10,50,50,270,90,0)"));       // the upper half
  EXPECT_EQ(pie.pixel(49, 29), kBlack);
  EXPECT_EQ(pie.pixel(30, 10), kBlack);
  EXPECT_EQ(pie.pixel(30, 49), kBlack);
  EXPECT_EQ(chord.pixel(10, 30), kBlack);
  EXPECT_EQ(chord.pixel(30, 49), kBlack);
  EXPECT_EQ(arc.pixel(29, 10), kBlack);
  EXPECT_EQ(arc.pixel(10, 29), kBlack);
  EXPECT_EQ(arc.pixel(49, 29), kBlack);
}

// On boxes of odd and even sizes, tall, flat and one pixel thin: an arc is part of the circle's
// outline, and an arc and the arc from its end back to its start make up the whole outline; the same
// holds for pies and chords and the circle's outline and inside. Equal angles give the whole circle.
TEST_F(EllipseTest, ArcFiguresAreCutFromTheCircle) {
  struct Angles {
    int a1, a2;
  };
  const Angles angles[] = {{0, 90}, {45, 300}, {200, 10}, {0, 180}, {90, 270}, {123, 124}, {-30, 400}, {359, 1}};
  const Box boxes[] = {{10, 10, 50, 50}, {10, 10, 51, 41}, {5, 3, 60, 140},  {4, 20, 196, 40},  {20, 5, 21, 90},
                       {5, 20, 150, 21}, {30, 10, 32, 80}, {30, 30, 33, 33}, {60, 10, 63, 140}, {0, 0, 200, 150}};
  for (const Box& box : boxes) {
    const std::string b = box.Args();
    const QImage outline = Where(Picture("Circle(" + b + ",0,-1)"), kBlack);
    const QImage area = Painted(Picture("Circle(" + b + ",0,4)"));
    EXPECT_EQ(Painted(Picture("Arc(" + b + ",30,30,0)")), outline) << b;
    EXPECT_EQ(Painted(Picture("Pie(" + b + ",30,390,0,4)")), area) << b;
    EXPECT_EQ(Painted(Picture("Chord(" + b + ",0,0,0,4)")), area) << b;
    for (const Angles& a : angles) {
      const std::string there = b + "," + std::to_string(a.a1) + "," + std::to_string(a.a2);
      const std::string back = b + "," + std::to_string(a.a2) + "," + std::to_string(a.a1);
      const QImage arc = Painted(Picture("Arc(" + there + ",0)"));
      EXPECT_TRUE(Within(arc, outline)) << "Arc(" << there << ")";
      EXPECT_EQ(Union(arc, Painted(Picture("Arc(" + back + ",0)"))), outline) << "Arc(" << there << ")";
      for (const char* figure : {"Pie", "Chord"}) {
        const QImage one = Picture(std::string(figure) + "(" + there + ",0,4)");
        EXPECT_TRUE(Within(arc, Where(one, kBlack))) << figure << "(" << there << ")";
        EXPECT_TRUE(Within(Painted(one), area)) << figure << "(" << there << ")";
        EXPECT_EQ(Union(Painted(one), Painted(Picture(std::string(figure) + "(" + back + ",0,4)"))), area)
            << figure << "(" << there << ")";
      }
    }
  }
}

// Dotted arcs keep to the same pixels, dots and gaps alternating along the outline.
TEST_F(EllipseTest, DottedFiguresUseTheSameOutline) {
  const Box box{10, 10, 71, 50};
  const QImage outline = Where(Picture("Circle(" + box.Args() + ",0,-1)"), kBlack);
  screens.selected = 0;
  for (const char* statement : {"Circle(10,10,71,50,-1,-1)", "Arc(10,10,71,50,0,0,-1)"}) {
    screens.offscreen.fill(kGrey);
    screens.offscreenTransparent = true;  // gaps leave the grey
    Run(statement);
    const QImage dots = Where(screens.offscreen, kBlue);
    EXPECT_TRUE(Within(dots, outline)) << statement;
    screens.offscreen.fill(kGrey);
    screens.offscreenTransparent = false;  // gaps painted white
    Run(statement);
    const QImage all = Union(Where(screens.offscreen, kBlue), Where(screens.offscreen, kWhite));
    EXPECT_EQ(all, outline) << statement;
    int dotCount = 0, outlineCount = 0;
    for (int y = 0; y < all.height(); ++y)
      for (int x = 0; x < all.width(); ++x)
        dotCount += dots.pixel(x, y) == kBlack, outlineCount += all.pixel(x, y) == kBlack;
    EXPECT_NEAR(dotCount, outlineCount / 2, outlineCount / 20) << statement;
  }
}

// The four corners of a rounded box are mirror images of each other, each a quarter of the ellipse of
// the given width and height (held to the box); a corner ellipse as large as the box gives its
// circle, one less than 2 pixels across a plain box.
TEST_F(EllipseTest, RoundedCornersAreFourMirroredQuartersOfOneEllipse) {
  struct Row {
    Box box;
    int w, h;
  };
  const Row rows[] = {{{10, 10, 110, 70}, 20, 20}, {{10, 10, 110, 70}, 21, 9},   {{10, 10, 111, 71}, 30, 13},
                      {{10, 10, 111, 71}, 7, 40},  {{5, 5, 195, 145}, 64, 3},    {{5, 5, 195, 145}, 2, 2},
                      {{20, 20, 41, 90}, 40, 30},  {{20, 20, 91, 35}, -18, -11}, {{20, 20, 60, 60}, 300, 15}};
  for (const Row& row : rows) {
    const Box& box = row.box;
    const std::string args = box.Args() + "," + std::to_string(row.w) + "," + std::to_string(row.h);
    const QImage rounded = Picture("RBox(" + args + ",0,4)");
    EXPECT_TRUE(InBoxAndSymmetric(rounded, box)) << "RBox(" << args << ")";
    ExpectReachesTheBoxAndFillsBetween(rounded, box, "RBox(" + args + ")");
    // The top-left quarter of the corner ellipse, drawn as a circle in a box of its own.
    const int cw = std::min(std::abs(row.w), box.x2 - box.x1), ch = std::min(std::abs(row.h), box.y2 - box.y1);
    const QImage corner = Picture("Circle(" + Box{box.x1, box.y1, box.x1 + cw, box.y1 + ch}.Args() + ",0,4)");
    const QRect quarter(box.x1, box.y1, cw / 2, ch / 2);
    EXPECT_EQ(rounded.copy(quarter), corner.copy(quarter)) << "RBox(" << args << ")";
  }
  EXPECT_EQ(Picture("RBox(20,20,90,60,70,40,0,4)"), Picture("Circle(20,20,90,60,0,4)"));
  EXPECT_EQ(Picture("RBox(20,20,90,60,1000,1000,0,4)"), Picture("Circle(20,20,90,60,0,4)"));
  EXPECT_EQ(Picture("RBox(20,20,90,60,1,30,0,4)"), Picture("Box(20,20,90,60,0,4)"));
  EXPECT_EQ(Picture("RBox(20,20,90,60,0,0,0,4)"), Picture("Box(20,20,90,60,0,4)"));
}

// Boxes far larger than the screen: only the rows on it are worked out, and the visible part of the
// outline lies where the ellipse is.
TEST_F(EllipseTest, HugeFiguresDrawTheirVisiblePart) {
  // The left end of an ellipse 4,000,000 wide, its middle row at 75: the outline meets column 10
  // there and leaves the screen upwards and downwards only a little further right.
  const QImage circle = Picture("Circle(10,-1999925,4000010,2000075,0,4)");
  EXPECT_EQ(circle.pixel(10, 75), kBlack);
  EXPECT_EQ(circle.pixel(9, 75), kWhite);
  EXPECT_EQ(circle.pixel(100, 75), kGreen);
  EXPECT_EQ(circle.pixel(10, 0), kBlack);
  EXPECT_EQ(circle.pixel(10, 149), kBlack);
  for (const char* statement :
       {"Circle(-2147483648,-2147483648,2147483647,2147483647,0,4)",
        "Pie(-2147483648,-2147483648,2147483647,2147483647,10,300,-2,1)",
        "Chord(-2147483648,-2000000000,2147483647,2000000000,10,190,0,1)", "Arc(-2147483648,0,2147483647,1,10,190,0)",
        "RBox(-2147483648,-2147483648,2147483647,2147483647,-2147483648,2147483647,0,1)"}) {
    Run(statement);
  }
}

}  // namespace
}  // namespace rokuro::testing
