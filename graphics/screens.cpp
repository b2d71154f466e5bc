// Screen selection, screen 0 and the colour table.
#include "graphics/screens.h"

#include <QPainter>

#include "platform/mapped_image.h"

namespace rokuro {

ScreenState screens;

void ResetScreens() {
  screens.selected = 1;
  screens.offscreenDeclared = false;
  screens.offscreenWidth = screens.offscreenHeight = 0;
  screens.offscreenTransparent = false;
  screens.windowBackground = QColor(Qt::white);
}

void ResetColourTable() {
  screens.colours = {qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(255, 0, 0),     qRgb(255, 0, 255),
                     qRgb(0, 255, 0),   qRgb(0, 255, 255), qRgb(255, 255, 0),   qRgb(255, 255, 255),
                     qRgb(0, 0, 128),   qRgb(128, 0, 0),   qRgb(128, 0, 128),   qRgb(0, 128, 0),
                     qRgb(0, 128, 128), qRgb(128, 128, 0), qRgb(128, 128, 128), qRgb(192, 192, 192)};
}

void CreateOffscreen() {
  screens.offscreenTransparent = false;  // a fresh surface starts in opaque mode
  if (!screens.offscreenDeclared) return;
  const int width = screens.offscreenWidth > 0 ? screens.offscreenWidth : 0;
  const int height = screens.offscreenHeight > 0 ? screens.offscreenHeight : 0;
  if (int64_t{width} * height > kMaxOffscreenPixels) return;
  // Black as mapped: a screen 0 the size of the display takes memory only where it is drawn on. The
  // alpha byte of an undrawn pixel is zero; the block copies make what they copy opaque.
  screens.offscreen = MappedImage(QSize(width, height), false);
}

void ReleaseOffscreen() { screens.offscreen = QImage(); }

QImage* DrawingSurface(Window* window) { return ScreenSurface(window, screens.selected == 0); }

QImage* ScreenSurface(Window* window, bool offscreen) {
  if (offscreen) return screens.offscreen.isNull() ? nullptr : &screens.offscreen;
  if (!window || window->screen.isNull()) return nullptr;
  return &window->screen;
}

void SurfaceChanged(Window* window, const QRect& area) {
  if (screens.selected != 0 && window) window->ShowChanged(area);
}

void ShowIfWindow(Window* window, const QImage* surface, const QRect& area) {
  if (window && surface == &window->screen && !area.isEmpty()) window->ShowChanged(area);
}

bool OpaqueGaps(const QImage* surface) { return surface != &screens.offscreen || !screens.offscreenTransparent; }

void EraseForRepaint(Window* window, const QRect& area) {
  if (!window || window->screen.isNull() || !window->background) return;
  const QRect erased = area.intersected(window->screen.rect());
  if (erased.isEmpty()) return;
  QPainter(&window->screen).fillRect(erased, *window->background);
  window->ShowChanged(erased);
}

}  // namespace rokuro
