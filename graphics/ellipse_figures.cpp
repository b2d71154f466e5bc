// Circle, Pie, Chord, Arc and RBox: figures cut from one ellipse outline, pixel by pixel.
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "graphics/ellipse_rows.h"
#include "graphics/pixel_lines.h"
#include "graphics/shape_box.h"
#include "graphics/shapes.h"

namespace rokuro {

namespace {

// Paints runs of outline and inside pixels, skipping everything off the surface. A figure paints all
// of its inside first and its outline over it, so a dotted outline's gaps never take the brush.
class FigurePainter {
 public:
  FigurePainter(QImage& surface, const ShapeStyle& style)
      : pixels_(surface), style_(style), width_(surface.width()), height_(surface.height()) {}

  bool Fills() const { return !style_.brush.hollow; }

  // Outline pixels first..last of row y; `keep(x)` chooses among them.
  template <typename Keep>
  void Outline(int64_t y, const OutlineRun& run, Keep keep) {
    if (y < 0 || y >= height_) return;
    for (int64_t x = std::max<int64_t>(run.first, 0); x <= std::min(run.last, width_ - 1); ++x) {
      if (!keep(x)) continue;
      const bool dot = !style_.pen.dotted || (((x - run.first) % 2 == 0) == run.firstIsDot);
      if (dot)
        pixels_.Write(static_cast<int>(x), static_cast<int>(y), style_.pen.colour);
      else if (style_.opaqueGaps)
        pixels_.Write(static_cast<int>(x), static_cast<int>(y), kGapColour);
    }
  }
  void Outline(int64_t y, const OutlineRun& run) {
    Outline(y, run, [](int64_t) { return true; });
  }

  // Inside pixels first..last of row y, in the brush's colour.
  template <typename Keep>
  void Inside(int64_t y, int64_t first, int64_t last, Keep keep) {
    if (!Fills() || y < 0 || y >= height_) return;
    for (int64_t x = std::max<int64_t>(first, 0); x <= std::min(last, width_ - 1); ++x)
      if (keep(x)) pixels_.Write(static_cast<int>(x), static_cast<int>(y), style_.brush.colour);
  }
  void Inside(int64_t y, int64_t first, int64_t last) {
    Inside(y, first, last, [](int64_t) { return true; });
  }

 private:
  PixelWriter pixels_;
  const ShapeStyle& style_;
  int64_t width_, height_;
};

// The rows of the surface, in the coordinates of a box whose top row is `top`.
RowRange VisibleRows(const QImage& surface, int64_t top) { return {-top, surface.height() - 1 - top}; }
OutlineRun Shifted(OutlineRun run, int64_t by) { return {run.first + by, run.last + by, run.firstIsDot}; }

// The inside of a row lies between its two runs; a row whose left run is empty has none.
void InsideOf(const EllipseRow& row, int64_t& first, int64_t& last) {
  first = row.left.last + 1;
  last = row.left.Empty() ? first - 1 : row.right.first - 1;
}

// Directions from the ellipse's middle, in half pixels with y upwards, exact in 128 bits: the
// middle of a box is a whole or a half pixel, and so is the centre of every pixel.
using Wide = __int128;
struct Direction {
  Wide x, y;
};
Wide Cross(Direction a, Direction b) { return a.x * b.y - a.y * b.x; }
Wide Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y; }

// The part of the plane that an arc figure covers: counterclockwise on the screen from the ray
// through the start point to the ray through the end point, both rays included. When the rays
// agree (or a point is the middle itself) the figure goes all the way round.
class Sweep {
 public:
  Sweep(const OrderedBox& box, QPoint start, QPoint end)
      : middleX2_(box.left + box.right),
        middleY2_(box.top + box.bottom),
        start_(Towards(2 * int64_t{start.x()}, 2 * int64_t{start.y()})),
        end_(Towards(2 * int64_t{end.x()}, 2 * int64_t{end.y()})) {
    const bool none = (start_.x == 0 && start_.y == 0) || (end_.x == 0 && end_.y == 0);
    whole_ = none || (Cross(start_, end_) == 0 && Dot(start_, end_) > 0);
  }

  bool Whole() const { return whole_; }

  // Whether the centre of pixel (x, y) lies in the swept part.
  bool Contains(int64_t x, int64_t y) const {
    if (whole_) return true;
    const Direction p = Towards(2 * x + 1, 2 * y + 1);
    const Wide turn = Cross(start_, end_);
    if (turn > 0) return Cross(start_, p) >= 0 && Cross(p, end_) >= 0;
    if (turn < 0) return !(Cross(end_, p) > 0 && Cross(p, start_) > 0);
    return Cross(start_, p) >= 0;  // opposite rays: the half on the left of the start ray
  }

 private:
  Direction Towards(int64_t x2, int64_t y2) const { return {Wide{x2} - middleX2_, Wide{middleY2_} - y2}; }

  int64_t middleX2_, middleY2_;
  Direction start_, end_;
  bool whole_ = false;
};

// Where the ray from the ellipse's middle through `towards` meets the ellipse that runs through the
// centres of its outline pixels, in pixel coordinates (pixel x covers x to x + 1).
QPointF RayMeetsEllipse(const OrderedBox& box, QPoint towards) {
  const double middleX = (static_cast<double>(box.left) + static_cast<double>(box.right)) / 2;
  const double middleY = (static_cast<double>(box.top) + static_cast<double>(box.bottom)) / 2;
  const double radiusX = static_cast<double>(box.Width() - 1) / 2, radiusY = static_cast<double>(box.Height() - 1) / 2;
  const double vx = towards.x() - middleX, vy = towards.y() - middleY;
  const auto part = [](double v, double radius) {
    if (v == 0) return 0.0;
    return radius > 0 ? (v / radius) * (v / radius) : std::numeric_limits<double>::infinity();
  };
  const double sum = part(vx, radiusX) + part(vy, radiusY);
  const double t = sum > 0 ? 1 / std::sqrt(sum) : 0;
  return {middleX + vx * t, middleY + vy * t};
}

// The pixel whose centre lies nearest to a point, kept inside the box, and moved along its row onto
// the outline when that row is at hand: a radius or chord then ends on the ellipse, never beside it.
QPoint EndPixel(const OrderedBox& box, const std::vector<EllipseRow>& rows, QPointF at) {
  const auto clamp = [](double v, int64_t low, int64_t high) {
    return static_cast<int64_t>(std::clamp<double>(std::floor(v), static_cast<double>(low), static_cast<double>(high)));
  };
  int64_t x = clamp(at.x(), box.left, box.right - 1);
  const int64_t y = clamp(at.y(), box.top, box.bottom - 1);
  for (const EllipseRow& row : rows) {
    if (box.top + row.y != y) continue;
    const bool leftSide = 2 * x + 1 < box.left + box.right && !row.left.Empty();
    const OutlineRun run = Shifted(leftSide ? row.left : row.right, box.left);
    x = std::clamp(x, run.first, run.last);
    break;
  }
  return {static_cast<int>(x), static_cast<int>(y)};
}

std::vector<EllipseRow> VisibleEllipseRows(const QImage& surface, const OrderedBox& box) {
  const RowRange visible = VisibleRows(surface, box.top);
  return EllipseRows(box.Width(), box.Height(), visible, visible);
}

// The ellipse's outline and inside, in surface coordinates, the pixels chosen by `keepOutline` and
// `keepInside` (x, y).
template <typename KeepOutline, typename KeepInside>
void PaintEllipsePixels(QImage& surface, const OrderedBox& box, const std::vector<EllipseRow>& rows,
                        const ShapeStyle& style, KeepOutline keepOutline, KeepInside keepInside) {
  FigurePainter painter(surface, style);
  if (painter.Fills()) {
    for (const EllipseRow& row : rows) {
      int64_t first = 0, last = 0;
      InsideOf(row, first, last);
      const int64_t y = box.top + row.y;
      painter.Inside(y, box.left + first, box.left + last, [&](int64_t x) { return keepInside(x, y); });
    }
  }
  for (const EllipseRow& row : rows) {
    const int64_t y = box.top + row.y;
    const auto keep = [&](int64_t x) { return keepOutline(x, y); };
    painter.Outline(y, Shifted(row.left, box.left), keep);
    painter.Outline(y, Shifted(row.right, box.left), keep);
  }
}

}  // namespace

QRect PaintEllipse(QImage& surface, Corners corners, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const auto all = [](int64_t, int64_t) { return true; };
  PaintEllipsePixels(surface, box, VisibleEllipseRows(surface, box), style, all, all);
  return BoxArea(surface, box);
}

// The arc is the part of the ellipse's outline in the sweep. A pie adds the two radii from the
// middle pixel to the arc's ends and fills the inside of the sweep; a chord adds the straight line
// between the ends and fills the inside on the arc's side of it.
QRect PaintArcFigure(QImage& surface, ArcFigure figure, Corners corners, QPoint start, QPoint end,
                     const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const Sweep sweep(box, start, end);
  const std::vector<EllipseRow> rows = VisibleEllipseRows(surface, box);
  const QPointF startEnd = RayMeetsEllipse(box, start), endEnd = RayMeetsEllipse(box, end);
  const auto inSweep = [&](int64_t x, int64_t y) { return sweep.Contains(x, y); };

  ShapeStyle shapeStyle = style;
  if (figure == ArcFigure::kArc) shapeStyle.brush.hollow = true;
  if (figure == ArcFigure::kChord && !sweep.Whole()) {
    // The arc lies to the right of the line from its start to its end (y upwards), or on it.
    const double cx = endEnd.x() - startEnd.x(), cy = -(endEnd.y() - startEnd.y());
    const auto arcSide = [&](int64_t x, int64_t y) {
      const double px = (static_cast<double>(x) + 0.5) - startEnd.x(),
                   py = -((static_cast<double>(y) + 0.5) - startEnd.y());
      return cx * py - cy * px <= 0;
    };
    PaintEllipsePixels(surface, box, rows, shapeStyle, inSweep, arcSide);
  } else {
    PaintEllipsePixels(surface, box, rows, shapeStyle, inSweep, inSweep);
  }

  const QPoint startPixel = EndPixel(box, rows, startEnd), endPixel = EndPixel(box, rows, endEnd);
  if (figure == ArcFigure::kPie) {
    const QPoint middle(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
    DrawLinePixels(surface, middle, startPixel, style.pen, style.opaqueGaps, 0, true);
    if (!sweep.Whole()) DrawLinePixels(surface, middle, endPixel, style.pen, style.opaqueGaps, 0, true);
  } else if (figure == ArcFigure::kChord && !sweep.Whole()) {
    DrawLinePixels(surface, startPixel, endPixel, style.pen, style.opaqueGaps, 0, true);
  }
  return BoxArea(surface, box);
}

// The corners are the four quarters of the ellipse of w x h pixels (held to the box), moved apart to
// the box's corners; straight edges join them. A corner ellipse less than 2 pixels across rounds
// nothing.
QRect PaintRoundRect(QImage& surface, Corners corners, int32_t w, int32_t h, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const int64_t cornerW = std::min<int64_t>(std::abs(int64_t{w}), box.Width());
  const int64_t cornerH = std::min<int64_t>(std::abs(int64_t{h}), box.Height());
  if (box.Width() == 1 || box.Height() == 1 || cornerW < 2 || cornerH < 2)
    return PaintRectangle(surface, corners, style);

  // The upper half of the corner ellipse goes to the box's top, the lower half to its bottom; left
  // runs stay at the left side, right runs move to the right side. In an ellipse of odd height the
  // middle row belongs to both halves, which now lie apart; likewise the middle column of one of odd
  // width, so each left run is the right run's whole mirror image.
  const int64_t lowerShift = box.bottom - cornerH, rightShift = box.right - cornerW;
  const int64_t middle = LastUpperRow(cornerH), firstLower = cornerH % 2 == 1 ? middle : middle + 1;
  const RowRange upperVisible = VisibleRows(surface, box.top), lowerVisible = VisibleRows(surface, lowerShift);
  const RowRange sharedMiddle = cornerH % 2 == 1 && lowerVisible.Holds(middle) ? RowRange{middle, middle} : RowRange{};
  struct Band {
    std::vector<EllipseRow> rows;
    int64_t shift;
  };
  const Band bands[] = {{EllipseRows(cornerW, cornerH, upperVisible, {}), box.top},
                        {EllipseRows(cornerW, cornerH, sharedMiddle, lowerVisible), lowerShift}};
  const int64_t firstRow = std::max<int64_t>(box.top + middle + 1, 0);
  const int64_t lastRow = std::min<int64_t>(lowerShift + firstLower - 1, surface.height() - 1);

  const auto leftOf = [&](const EllipseRow& row) {
    const int64_t mirror = box.left + cornerW - 1;
    return OutlineRun{mirror - row.right.last, mirror - row.right.first, row.left.firstIsDot};
  };
  const auto edgeRow = [&](const EllipseRow& row) { return row.y == 0 || row.y == cornerH - 1; };

  FigurePainter painter(surface, style);
  for (const Band& band : bands)
    for (const EllipseRow& row : band.rows)
      if (!edgeRow(row)) painter.Inside(band.shift + row.y, leftOf(row).last + 1, rightShift + row.right.first - 1);
  for (int64_t y = firstRow; y <= lastRow; ++y) painter.Inside(y, box.left + 1, box.right - 2);

  for (const Band& band : bands) {
    for (const EllipseRow& row : band.rows) {
      const OutlineRun left = leftOf(row), right = Shifted(row.right, rightShift);
      if (edgeRow(row)) {  // the top or bottom edge: one straight run
        painter.Outline(band.shift + row.y, {left.first, right.last, left.firstIsDot});
      } else {
        painter.Outline(band.shift + row.y, left);
        painter.Outline(band.shift + row.y, right);
      }
    }
  }
  for (int64_t y = firstRow; y <= lastRow; ++y) {
    const OutlineRun side{0, 0, (y - box.top) % 2 == 0};
    painter.Outline(y, Shifted(side, box.left));
    painter.Outline(y, Shifted(side, box.right - 1));
  }
  return BoxArea(surface, box);
}

}  // namespace rokuro
