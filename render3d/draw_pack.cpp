// The painting step of the renderer, far triangles first.
#include "render3d/draw_pack.h"

#include <QPoint>
#include <QRgb>

#include <cstdint>
#include <vector>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "graphics/screens.h"
#include "graphics/shapes.h"
#include "render3d/pack_table.h"

namespace rokuro {

// Each triangle goes through the same polygon primitive as Triangle, with a solid 1-pixel pen and a
// brush of its colour.
QRect PaintTriangles(QImage& surface, std::span<const ScreenTriangle> triangles) {
  QRect painted;
  for (const ScreenTriangle& t : triangles) {
    const QRgb colour = qRgb(t.red & 0xFF, t.green & 0xFF, t.blue & 0xFF);
    const ShapeStyle style{{colour, false}, {false, colour}, true};
    const QPoint points[] = {
        {t.points[0].x, t.points[0].y}, {t.points[1].x, t.points[1].y}, {t.points[2].x, t.points[2].y}};
    painted |= PaintPolygon(surface, points, style);
  }
  return painted;
}

void Draw3DPack(Call& call) {
  int32_t n = 0;
  call.Ints(0, 0, &n);
  if (ErrorPending()) return;
  // A number outside the table is error 40, as in every pack command.
  const Pack* pack = FindPack(n);
  if (!pack) {
    call.Fail(kErrPackNumber, "pack " + std::to_string(n));
    return;
  }
  if (pack->count == 0) return;
  std::vector<ScreenTriangle> triangles = ProjectPack(*pack, packs.view);
  if (triangles.empty()) return;  // nothing faces the viewer: no drawing target is acquired
  OrderFarToNear(triangles);
  QImage* surface = DrawingSurface(call.window);
  if (!surface) return;
  const QRect painted = PaintTriangles(*surface, triangles);
  if (!painted.isEmpty()) SurfaceChanged(call.window, painted);
}

}  // namespace rokuro
