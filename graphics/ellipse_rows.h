// The outline of an ellipse row by row: Circle, the arc figures and the corners of RBox all draw it.
#pragma once

#include <cstdint>
#include <vector>

namespace rokuro {

// Outline pixels on one row, columns first..last (both included; none when first > last). For a
// dotted pen, `firstIsDot` tells whether pixel `first` is a dot; dots and gaps alternate along the run.
struct OutlineRun {
  int64_t first = 0, last = -1;
  bool firstIsDot = true;
  bool Empty() const { return first > last; }
};

// One row of the outline, in the coordinates of the ellipse's box (0, 0 is its top-left pixel): the
// pixels of the left and of the right half. The inside of the ellipse on that row lies between them.
struct EllipseRow {
  int64_t y = 0;
  bool lowerHalf = false;  // the row is a mirror image of one of the upper half
  OutlineRun left, right;
};

// Box rows to produce, both included.
struct RowRange {
  int64_t top = 0, bottom = -1;
  bool Holds(int64_t y) const { return y >= top && y <= bottom; }
};

// The rows of the outline of the ellipse inscribed in a box of width x height pixels (both at least
// 1), for the upper-half rows in `upper` and the lower-half rows in `lower`; the caller asks only for
// the rows it can see, so the work does not grow with the box beyond a walk of its outline (and not
// at all for boxes too large to walk). The outline is the painter's: the solid-pen ellipse of
// QPainter, but always inside its box, touching its four sides and symmetric, which the painter's is
// not for some flat boxes. A box one pixel wide or high gives the straight line it is.
std::vector<EllipseRow> EllipseRows(int64_t width, int64_t height, RowRange upper, RowRange lower);

// The last upper-half row and the first lower-half row of that outline (they are adjacent).
int64_t LastUpperRow(int64_t height);

}  // namespace rokuro
