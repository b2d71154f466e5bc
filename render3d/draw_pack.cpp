// The painting step of the renderer, far triangles first.
#include "render3d/draw_pack.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/arguments.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "graphics/screens.h"
#include "render3d/pack_table.h"

namespace rokuro {

QRect PaintTriangles(QImage& surface, std::span<const ScreenTriangle> triangles) {
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRect painted;
  for (const ScreenTriangle& t : triangles) {
    const QColor colour(t.red & 0xFF, t.green & 0xFF, t.blue & 0xFF);
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.setBrush(colour);
    const std::array<QPoint, 3> points = {QPoint(t.points[0].x, t.points[0].y), QPoint(t.points[1].x, t.points[1].y),
                                          QPoint(t.points[2].x, t.points[2].y)};
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    QRect bounds(points[0], points[0]);
    for (const QPoint& p : points) bounds |= QRect(p, p);
    painted |= bounds.adjusted(-1, -1, 1, 1);  // the pen's pixels around the outline
  }
  return painted & surface.rect();
}

void Draw3DPack(Window* window, std::string_view args) {
  int32_t n = 0;
  IntArgs(window, args, 0, 0, &n);
  if (ErrorPending()) return;
  // A number outside the table is error 40, as in every pack command.
  const Pack* pack = FindPack(n);
  if (!pack) {
    SetError(kErrPackNumber);
    return;
  }
  if (pack->count == 0) return;
  std::vector<ScreenTriangle> triangles = ProjectPack(*pack, packs.view);
  if (triangles.empty()) return;  // nothing faces the viewer: no drawing target is acquired
  OrderFarToNear(triangles);
  QImage* surface = DrawingSurface(window);
  if (!surface) return;
  const QRect painted = PaintTriangles(*surface, triangles);
  if (!painted.isEmpty()) SurfaceChanged(window, painted);
}

}  // namespace rokuro
