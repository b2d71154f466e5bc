// The shape commands: each takes its integers, paints on the selected screen and shows the change.
#include <optional>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "graphics/colours.h"
#include "graphics/command_tables.h"
#include "graphics/screens.h"
#include "graphics/shapes.h"

namespace rokuro {

namespace {

// The surface and the pen and brush of one figure; false when there is no surface, an argument
// failed, or a colour leaves the table (the figure is then not drawn).
bool Prepare(Window* window, int32_t line, int32_t fill, QImage*& surface, ShapeStyle& style) {
  if (ErrorPending()) return false;
  surface = DrawingSurface(window);
  const std::optional<LinePen> pen = PenForIndex(line);
  const std::optional<FillBrush> brush = BrushForIndex(fill);
  if (!surface || !pen || !brush) return false;
  style = {*pen, *brush, OpaqueGaps(surface)};
  return true;
}

// Box, Circle: x1, y1, x2, y2, line, fill.
template <QRect (*paint)(QImage&, Corners, const ShapeStyle&)>
void BoxFigure(Call& call) {
  int32_t a[6];
  call.Ints(0, 5, a);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (Prepare(call.window, a[4], a[5], surface, style))
    SurfaceChanged(call.window, paint(*surface, {a[0], a[1], a[2], a[3]}, style));
}

// RBox(x1, y1, x2, y2, w, h, line, fill).
void RBox(Call& call) {
  int32_t a[8];
  call.Ints(0, 7, a);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (Prepare(call.window, a[6], a[7], surface, style))
    SurfaceChanged(call.window, PaintRoundRect(*surface, {a[0], a[1], a[2], a[3]}, a[4], a[5], style));
}

// FBox (four points) and Triangle (three points), then line and fill.
template <int kPoints>
void PolygonFigure(Call& call) {
  int32_t a[2 * kPoints + 2];
  call.Ints(0, 2 * kPoints + 1, a);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (!Prepare(call.window, a[2 * kPoints], a[2 * kPoints + 1], surface, style)) return;
  QPoint points[kPoints];
  for (int i = 0; i < kPoints; ++i) points[i] = QPoint(a[2 * i], a[2 * i + 1]);
  SurfaceChanged(call.window, PaintPolygon(*surface, points, style));
}

// Line(x1, y1, x2, y2, line); the brush the platform selects too never shows, so a fill of -1 stands in.
void Line(Call& call) {
  int32_t a[5];
  call.Ints(0, 4, a);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (Prepare(call.window, a[4], -1, surface, style))
    SurfaceChanged(call.window, PaintLine(*surface, {a[0], a[1]}, {a[2], a[3]}, style.pen, style.opaqueGaps));
}

// Point(x, y, c): colour c as it stands; no dotted rule.
void Point(Call& call) {
  int32_t a[3];
  call.Ints(0, 2, a);
  QImage* surface = DrawingSurface(call.window);
  const std::optional<QRgb> colour = TableColour(a[2]);
  if (ErrorPending() || !surface || !colour) return;
  SurfaceChanged(call.window, PaintPixel(*surface, {a[0], a[1]}, *colour));
}

// FullPaint(c): a box from (0, 0) to (WIN_X, WIN_Y) in line and fill colour c, on either screen. On
// screen 0 that is the window's size, not the bitmap's.
void FullPaint(Call& call) {
  int32_t c[1];
  call.Ints(0, 0, c);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (Prepare(call.window, c[0], c[0], surface, style))
    SurfaceChanged(call.window, PaintRectangle(*surface, {0, 0, engine.system.winX, engine.system.winY}, style));
}

// Pie, Chord, Arc: x1, y1, x2, y2, a1, a2, line (, fill). The figure runs clockwise from a1 to a2,
// so the platform's counterclockwise figure starts at the point of a2 and ends at the point of a1.
template <ArcFigure kFigure>
void ArcCommand(Call& call) {
  constexpr int kLast = kFigure == ArcFigure::kArc ? 6 : 7;
  int32_t a[8];
  call.Ints(0, kLast, a);
  QImage* surface = nullptr;
  ShapeStyle style;
  if (!Prepare(call.window, a[6], kFigure == ArcFigure::kArc ? -1 : a[7], surface, style)) return;
  const Corners box{a[0], a[1], a[2], a[3]};
  SurfaceChanged(call.window, PaintArcFigure(*surface, kFigure, box, ArcPoint(box, a[5]), ArcPoint(box, a[4]), style));
}

constexpr ArgumentRange kBoxColours[] = {LineColourArgument(4), FillColourArgument(5)};
constexpr ArgumentRange kEightColours[] = {LineColourArgument(6), FillColourArgument(7)};
constexpr ArgumentRange kFBoxColours[] = {LineColourArgument(8), FillColourArgument(9)};
constexpr ArgumentRange kLineColour[] = {LineColourArgument(4)};
constexpr ArgumentRange kPointColour[] = {TableColourArgument(2)};
constexpr ArgumentRange kFullPaintColour[] = {LineColourArgument(0)};
constexpr ArgumentRange kArcColour[] = {LineColourArgument(6)};

const CommandRow kShapeCommands[] = {
    {"Box", BoxFigure<PaintRectangle>, kRunTime, {6, 6}, "nnnnnn", kBoxColours},
    {"Circle", BoxFigure<PaintEllipse>, kRunTime, {6, 6}, "nnnnnn", kBoxColours},
    {"RBox", RBox, kRunTime, {8, 8}, "nnnnnnnn", kEightColours},
    {"FBox", PolygonFigure<4>, kRunTime, {10, 10}, "nnnnnnnnnn", kFBoxColours},
    {"Triangle", PolygonFigure<3>, kRunTime, {8, 8}, "nnnnnnnn", kEightColours},
    {"Line", Line, kRunTime, {5, 5}, "nnnnn", kLineColour},
    {"Point", Point, kRunTime, {3, 3}, "nnn", kPointColour},
    {"FullPaint", FullPaint, kRunTime, {1, 1}, "n", kFullPaintColour},
    {"Pie", ArcCommand<ArcFigure::kPie>, kRunTime, {8, 8}, "nnnnnnnn", kEightColours},
    {"Chord", ArcCommand<ArcFigure::kChord>, kRunTime, {8, 8}, "nnnnnnnn", kEightColours},
    {"Arc", ArcCommand<ArcFigure::kArc>, kRunTime, {7, 7}, "nnnnnnn", kArcColour},
};

}  // namespace

std::span<const CommandRow> ShapeCommands() { return kShapeCommands; }

}  // namespace rokuro
