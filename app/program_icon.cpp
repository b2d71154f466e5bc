// The same drawing as icons/rokuro.svg, painted at each size the window system asks for.
#include "app/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace rokuro {

namespace {

QPixmap PaintIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);

  painter.setPen(QPen(QColor(0x5b, 0x56, 0x47), 6));
  painter.setBrush(QColor(0xf2, 0xef, 0xe6));
  painter.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);

  painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 4, Qt::DashLine));
  painter.drawLine(QPointF(128, 28), QPointF(128, 228));

  QPainterPath body(QPointF(128, 40));
  body.cubicTo(150, 40, 158, 52, 150, 70);
  body.cubicTo(140, 92, 196, 120, 196, 160);
  body.cubicTo(196, 196, 170, 214, 128, 214);
  body.cubicTo(86, 214, 60, 196, 60, 160);
  body.cubicTo(60, 120, 116, 92, 106, 70);
  body.cubicTo(98, 52, 106, 40, 128, 40);
  QLinearGradient shade(60, 0, 196, 0);
  shade.setColorAt(0, QColor(0x1d, 0x4f, 0x91));
  shade.setColorAt(0.45, QColor(0x80, 0xb4, 0xff));
  shade.setColorAt(1, QColor(0x16, 0x3d, 0x70));
  painter.setPen(QPen(QColor(0x0d, 0x27, 0x47), 5));
  painter.setBrush(shade);
  painter.drawPath(body);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x0d, 0x27, 0x47));
  painter.drawEllipse(QPointF(128, 42), 22, 7);

  painter.setPen(QPen(QColor(0x5b, 0x4a, 0x00), 3));
  painter.setBrush(QColor(0xff, 0xd2, 0x3f));
  for (const QPointF point : {QPointF(150, 70), QPointF(196, 160), QPointF(128, 214)}) painter.drawEllipse(point, 8, 8);
  return pixmap;
}

}  // namespace

// Up to 128 pixels: the window system is handed every size at each window's creation, twice over, and
// a 256-pixel one cost more than the rest of the icon together; larger icons come from the installed
// drawing (icons/rokuro.svg) where a desktop shows them.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128}) icon.addPixmap(PaintIcon(size));
  return icon;
}

}  // namespace rokuro
