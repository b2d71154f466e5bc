// Triangles filled span by span have exactly the pixels QPainter gives them, whatever the corners.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "graphics/pixel_lines.h"
#include "graphics/shapes.h"
#include "graphics/triangle_fill.h"

namespace rokuro::testing {
namespace {

constexpr QRgb kPaper = 0xffffffff, kInk = 0xff203040;

using Corners3 = std::array<QPoint, 3>;

std::string Describe(const Corners3& t) {
  std::string text;
  for (const QPoint& p : t) text += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
  return text;
}

// Corners of every kind: on and around a small surface, across its edges, far away, at the ends of
// the 32-bit range, and in a line with each other (collinear, repeated, flat, upright).
class TriangleMaker {
 public:
  explicit TriangleMaker(int width, int height) : width_(width), height_(height) {}

  Corners3 Next() {
    Corners3 t{Point(), Point(), Point()};
    switch (Pick(8)) {
      case 0: {  // the third corner on the line through the first two
        const int64_t k = static_cast<int64_t>(Pick(7)) - 3;
        const auto along = [&](int a, int b) {
          return static_cast<int>(std::clamp<int64_t>(a + (int64_t{b} - a) * k, INT32_MIN, INT32_MAX));
        };
        t[2] = {along(t[0].x(), t[1].x()), along(t[0].y(), t[1].y())};
        break;
      }
      case 1: t[2] = t[Pick(2)]; break;                         // a repeated corner
      case 2: t[1].setY(t[0].y()), t[2].setY(t[0].y()); break;  // flat
      case 3: t[1].setX(t[0].x()); break;                       // an upright edge
      default: break;
    }
    return t;
  }

 private:
  uint64_t Pick(uint64_t n) { return random_() % n; }
  int Coordinate(int extent) {
    switch (Pick(16)) {
      case 10:
      case 11: return static_cast<int>(Pick(6 * extent)) - 3 * extent;  // across the edges
      case 12: return Pick(2) ? extent - 1 : (Pick(2) ? extent : 0);    // on the edges
      case 13: {                                                        // far: up to 2^30
        const int64_t v = static_cast<int64_t>(Pick((uint64_t{1} << Pick(31)) + 1));
        return static_cast<int>(Pick(2) ? v : -v);
      }
      case 14: {  // at the edge of the span fill's range, on either side
        const int64_t v = (int64_t{1} << 22) - 2 + static_cast<int64_t>(Pick(4));
        return static_cast<int>(Pick(2) ? v : -v);
      }
      case 15: return Pick(2) ? INT32_MAX - static_cast<int>(Pick(4)) : INT32_MIN + static_cast<int>(Pick(4));
      default: return static_cast<int>(Pick(extent + 20)) - 10;  // on and around
    }
  }
  QPoint Point() { return {Coordinate(width_), Coordinate(height_)}; }

  std::mt19937_64 random_{20240615};
  int width_, height_;
};

QImage Blank() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(kPaper);
  return image;
}

// The painter's own fill of the closed polygon, without a pen.
QImage PainterFill(const Corners3& t) {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(kInk));
  painter.drawPolygon(t.data(), 3, Qt::OddEvenFill);
  return image;
}

bool InRange(const Corners3& t, int width) {
  for (const QPoint& p : t)
    if (std::abs(int64_t{p.x()}) >= (int64_t{1} << 22) || std::abs(int64_t{p.y()}) >= (int64_t{1} << 22) ||
        p.x() >= width)
      return false;
  return true;
}

TEST(TriangleFillTest, SpansHaveThePaintersPixels) {
  TriangleMaker maker(64, 48);
  for (int i = 0; i < 150000; ++i) {
    const Corners3 t = maker.Next();
    QImage spans = Blank();
    const bool filled = FillTriangleSpans(spans, std::span<const QPoint, 3>(t), kInk);
    ASSERT_EQ(filled, InRange(t, 64)) << Describe(t);
    if (!filled) {
      ASSERT_EQ(spans, Blank()) << Describe(t) << ": declined, so nothing is written";
      continue;
    }
    ASSERT_EQ(spans, PainterFill(t)) << Describe(t);
  }
}

// Triangle as it was painted before the span fill: the painter's fill, then the 1-pixel outline
// with every edge's end pixel left to the next edge.
TEST(TriangleFillTest, TriangleKeepsItsPixels) {
  TriangleMaker maker(64, 48);
  const ShapeStyle style{{kInk, false}, {false, 0xff00ff00}, true};
  for (int i = 0; i < 30000; ++i) {
    const Corners3 t = maker.Next();
    QImage expected = Blank();
    {
      QPainter painter(&expected);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgb(style.brush.colour));
      painter.drawPolygon(t.data(), 3, Qt::OddEvenFill);
    }
    for (int e = 0; e < 3; ++e) DrawLinePixels(expected, t[e], t[(e + 1) % 3], style.pen, true, 0);
    QImage actual = Blank();
    PaintPolygon(actual, t, style);
    ASSERT_EQ(actual, expected) << Describe(t);
  }
}

}  // namespace
}  // namespace rokuro::testing
