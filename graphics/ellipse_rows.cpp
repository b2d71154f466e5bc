// The ellipse outline: a midpoint walk of one quarter, mirrored into the other three.
#include "graphics/ellipse_rows.h"

#include <algorithm>
#include <cmath>

namespace rokuro {

namespace {

// Boxes up to this many pixels wide and high are walked pixel by pixel, exactly as the painter
// walks them; larger ones (far bigger than any screen) are computed row by row from the same tests.
constexpr int64_t kWalkLimit = int64_t{1} << 16;

using Wide = __int128;

// A run of the upper-right quarter. The quarter's coordinates count x to the right from the
// ellipse's middle column and y upwards from its middle row; `index` is the position of pixel
// `first` along the quarter's outline, from the top, which sets the dots of a dotted pen.
struct QuarterRun {
  int64_t y, first, last, index;
};

// The quarter of the ellipse in a box of (w + 1) x (h + 1) pixels, w and h at least 1. The walk
// starts at the top and steps right along the flat part, one row at a time, while the outline
// falls by less than a pixel per column; then it steps down the steep part one row at a time. Each
// step tests the ellipse's equation at the midpoint between the two pixels it could go to, scaled
// by 16 so that everything is an integer:
//   flat part, box height even (h odd):  4h²(x+1)² + 4w²(y-1)² - w²h² - 4w²(top-y)
//   flat part, box height odd (h even):  4h²(x+1)² + w²(2y-1)² - w²h²
//   steep part:                           h²(2x+1)² + 4w²(y-1)² - w²h²
// (the painter's flat-part test for an even height drifts by w²/4 with every row; the drift is
// kept, as it decides the pixels of every such ellipse).
class QuarterShape {
 public:
  QuarterShape(int64_t w, int64_t h) : w_(w), h_(h), w2_(Wide{w} * w), h2_(Wide{h} * h), top_((h + 1) / 2) {}

  int64_t Top() const { return top_; }
  int64_t Lowest() const { return h_ & 1; }  // the walk's last row in the steep part

  Wide FlatTest(int64_t x, int64_t y) const {
    if (h_ & 1) return 4 * h2_ * Sq(x + 1) + 4 * w2_ * Sq(y - 1) - w2_ * h2_ - 4 * w2_ * (top_ - y);
    return 4 * h2_ * Sq(x + 1) + w2_ * Sq(2 * y - 1) - w2_ * h2_;
  }
  bool StillFlat(int64_t x, int64_t y) const { return w2_ * (2 * y - 1) > 2 * h2_ * (x + 1); }
  Wide SteepTest(int64_t x, int64_t y) const { return h2_ * Sq(2 * x + 1) + 4 * w2_ * Sq(y - 1) - w2_ * h2_; }

  std::vector<QuarterRun> Walk() const {
    std::vector<QuarterRun> runs;
    runs.reserve(static_cast<size_t>(top_) + 2);
    int64_t x = 0, y = top_, start = 0;
    while (StillFlat(x, y)) {
      if (FlatTest(x, y) < 0) {
        ++x;
        continue;
      }
      runs.push_back({y, start, x, start});
      start = ++x;
      --y;
    }
    runs.push_back({y, start, x, start});
    const int64_t turnX = x, turnY = y;
    while (y > Lowest()) {
      if (SteepTest(x, y) < 0) ++x;
      --y;
      runs.push_back({y, x, x, turnX + (turnY - y)});
    }
    return runs;
  }

  // The same runs for the rows `ys` (descending) without walking: each row's ends come from where
  // the tests change sign. Used only for boxes too large to walk, where a pixel more or less along
  // a lagging stretch of the walk cannot be told apart.
  std::vector<QuarterRun> Rows(const std::vector<int64_t>& ys) const {
    const int64_t turnY = TurnRow();
    const int64_t turnFirst = turnY == top_ ? 0 : FlatEnd(turnY + 1) + 1;
    const int64_t turnX = std::max(turnFirst, FlatLimit(turnY));
    const auto steepX = [&](int64_t y) { return y >= turnY ? turnX : std::max(turnX, SteepEnd(y)); };
    std::vector<QuarterRun> runs;
    for (int64_t y : ys) {
      if (y > turnY) {
        const int64_t first = y == top_ ? 0 : FlatEnd(y + 1) + 1;
        runs.push_back({y, first, std::max(first, FlatEnd(y)), first});
      } else if (y == turnY) {
        runs.push_back({y, turnFirst, turnX, turnFirst});
      } else if (y >= Lowest()) {
        const int64_t x = steepX(y);
        runs.push_back({y, std::min(x, steepX(y + 1) + 1), x, turnX + (turnY - y)});
      }
    }
    return runs;
  }

 private:
  static Wide Sq(int64_t v) { return Wide{v} * v; }
  using Real = long double;  // the formulas of boxes too large for 128-bit products
  static int64_t Whole(Real v, int64_t limit) { return static_cast<int64_t>(std::clamp<Real>(std::ceil(v), 0, limit)); }
  Real Rw() const { return static_cast<Real>(w_); }
  Real Rh() const { return static_cast<Real>(h_); }

  // The last column of a flat-part row: the first x whose flat test is not negative.
  int64_t FlatEnd(int64_t y) const {
    const Real yy = static_cast<Real>(y);
    const Real rest = (h_ & 1) ? 4 * Rw() * Rw() * ((yy - 1) * (yy - 1) - static_cast<Real>(top_ - y))
                               : Rw() * Rw() * (2 * yy - 1) * (2 * yy - 1);
    const Real need = (Rw() * Rw() * Rh() * Rh() - rest) / (4 * Rh() * Rh());
    return need <= 0 ? 0 : Whole(std::sqrt(need) - 1, w_ + 1);
  }
  // The first x at which the flat part ends on row y.
  int64_t FlatLimit(int64_t y) const {
    return Whole(Rw() * Rw() * (2 * static_cast<Real>(y) - 1) / (2 * Rh() * Rh()) - 1, w_ + 1);
  }
  // The column of a steep-part row.
  int64_t SteepEnd(int64_t y) const {
    const Real r = 2 * static_cast<Real>(y) / Rh();
    return Whole((Rw() * std::sqrt(std::max<Real>(0, 1 - r * r)) - 1) / 2, w_ + 1);
  }
  // The row where the flat part ends: the highest row whose flat stretch stops at its limit.
  int64_t TurnRow() const {
    int64_t low = 0, high = top_;
    while (low < high) {
      const int64_t mid = low + (high - low + 1) / 2;
      if (FlatLimit(mid) <= FlatEnd(mid))
        low = mid;
      else
        high = mid - 1;
    }
    return low;
  }

  int64_t w_, h_;
  Wide w2_, h2_;
  int64_t top_;
};

// The quarter rows whose upper or lower mirror image falls in the ranges, highest first.
std::vector<int64_t> NeededRows(int64_t midY, bool oddH, int64_t top, RowRange upper, RowRange lower) {
  std::vector<int64_t> ys;
  const auto add = [&](int64_t from, int64_t to) {
    from = std::max<int64_t>(from, 0), to = std::min(to, top);
    for (int64_t y = from; y <= to; ++y) ys.push_back(y);
  };
  add(midY - upper.bottom, midY - upper.top);
  add(lower.top - midY + oddH, lower.bottom - midY + oddH);
  if (oddH) add(0, 1);  // row 0 folds into row 1 (below)
  std::sort(ys.begin(), ys.end(), std::greater<>());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  return ys;
}

// A box one pixel wide or high: its straight line, dots alternating along it.
std::vector<EllipseRow> LineRows(int64_t width, int64_t height, RowRange upper, RowRange lower) {
  std::vector<EllipseRow> rows;
  if (height == 1) {
    if (upper.Holds(0)) rows.push_back({0, false, {}, {0, width - 1, true}});
    return rows;
  }
  const int64_t split = LastUpperRow(height);
  for (int64_t y = std::max<int64_t>(upper.top, 0); y <= std::min(upper.bottom, split); ++y)
    rows.push_back({y, false, {}, {0, 0, y % 2 == 0}});
  for (int64_t y = std::max(lower.top, split + 1); y <= std::min(lower.bottom, height - 1); ++y)
    rows.push_back({y, true, {}, {0, 0, y % 2 == 0}});
  return rows;
}

}  // namespace

int64_t LastUpperRow(int64_t height) {
  const int64_t h = height - 1;
  return (h + 1) / 2 - (h & 1);
}

std::vector<EllipseRow> EllipseRows(int64_t width, int64_t height, RowRange upper, RowRange lower) {
  if (width <= 1 || height <= 1) return LineRows(width, height, upper, lower);
  const int64_t w = width - 1, h = height - 1;
  const int64_t midX = (w + 1) / 2, midY = (h + 1) / 2, rightmost = w / 2;
  const bool oddW = w & 1, oddH = h & 1;
  const QuarterShape shape(w, h);
  std::vector<QuarterRun> runs = std::max(width, height) <= kWalkLimit
                                     ? shape.Walk()
                                     : shape.Rows(NeededRows(midY, oddH, shape.Top(), upper, lower));

  // The painter's walk has three faults on flat ellipses, mended here. With an even box height the
  // middle two rows are mirror images of each other, quarter row 1; the walk can reach row 0 in its
  // flat part, and that stretch belongs to row 1 too (the painter draws it on one side only). Runs
  // can reach past the box's sides; and the middle row can stop short of them, where the ellipse is
  // exactly as wide as its box.
  const int64_t middleRow = oddH ? 1 : 0;
  if (oddH && !runs.empty() && runs.back().y == 0) {
    const int64_t last = runs.back().last;
    runs.pop_back();
    for (QuarterRun& run : runs)
      if (run.y == 1) run.last = std::max(run.last, last);
  }
  std::vector<EllipseRow> rows;
  for (QuarterRun run : runs) {
    if (run.y == middleRow) run.last = rightmost;
    run.first = std::min(run.first, rightmost);
    run.last = std::min(run.last, rightmost);
    // Right half: columns midX + x. Left half: its mirror image, not overlapping the right half's
    // first column. The quarters take turns, clockwise from the top: dots on even positions in the
    // upper right and lower left, on odd ones in the other two.
    const OutlineRun right{midX + run.first, midX + run.last, run.index % 2 == 0};
    const OutlineRun left{midX - run.last - oddW, std::min(midX - run.first - oddW, midX + run.first - 1),
                          (run.index + run.last - run.first) % 2 != 0};
    const int64_t topRow = midY - run.y, bottomRow = midY + run.y - oddH;
    if (upper.Holds(topRow)) rows.push_back({topRow, false, left, right});
    if (bottomRow > topRow && lower.Holds(bottomRow))
      rows.push_back(
          {bottomRow, true, {left.first, left.last, !left.firstIsDot}, {right.first, right.last, !right.firstIsDot}});
  }
  return rows;
}

}  // namespace rokuro
