// Screen selection, screen 0 and the colour table.
#include "graphics/screens.h"

namespace rokuro {

ScreenState screens;

void ResetColourTable() {
  screens.colours = {qRgb(0, 0, 0),     qRgb(0, 0, 255),     qRgb(255, 0, 0),     qRgb(255, 0, 255),
                     qRgb(0, 255, 0),   qRgb(0, 255, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
                     qRgb(0, 0, 128),   qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(0, 128, 0),
                     qRgb(0, 128, 128), qRgb(128, 128, 0),   qRgb(128, 128, 128), qRgb(192, 192, 192)};
}

void CreateOffscreen() {
  if (!screens.offscreenDeclared) return;
  const int width = screens.offscreenWidth > 0 ? screens.offscreenWidth : 0;
  const int height = screens.offscreenHeight > 0 ? screens.offscreenHeight : 0;
  screens.offscreen = QImage(width, height, QImage::Format_RGB32);
  screens.offscreen.fill(Qt::black);
}

void ReleaseOffscreen() { screens.offscreen = QImage(); }

QImage* DrawingSurface(Window* window) {
  if (screens.selected == 0) return screens.offscreen.isNull() ? nullptr : &screens.offscreen;
  if (!window || window->screen.isNull()) return nullptr;
  return &window->screen;
}

void SurfaceChanged(Window* window, const QRect& area) {
  if (screens.selected != 0 && window) window->ShowChanged(area);
}

}  // namespace rokuro
