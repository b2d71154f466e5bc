// Screen selection, screen 0 and the colour table.
#include "graphics/screens.h"

#include <QPainter>

#include <sys/mman.h>

namespace rokuro {

ScreenState screens;

namespace {

struct Mapping {
  void* address;
  size_t bytes;
};

// Screen 0 on pages mapped for it alone, which the system hands out zeroed and only as they are first
// written: a screen 0 the size of the display costs memory only where it is drawn on. Zero is black;
// the alpha byte, which Format_RGB32 leaves undefined, is set by everything that draws, and by the
// block copies on what they copy.
QImage BlackImage(int width, int height) {
  if (width == 0 || height == 0) return QImage();
  const qsizetype bytesPerLine = qsizetype{width} * 4;
  const size_t bytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height);
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) return QImage();
  // Where huge pages are the system's default, the first pixel drawn would take 2 MB with it.
  madvise(address, bytes, MADV_NOHUGEPAGE);
  const auto unmap = [](void* info) {
    const Mapping* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
  };
  return QImage(static_cast<uchar*>(address), width, height, bytesPerLine, QImage::Format_RGB32, unmap,
                new Mapping{address, bytes});
}

}  // namespace

void ResetScreens() {
  screens.selected = 1;
  screens.offscreenDeclared = false;
  screens.offscreenWidth = screens.offscreenHeight = 0;
  screens.offscreenTransparent = false;
  screens.windowBackground = QColor(Qt::white);
}

void ResetColourTable() {
  screens.colours = {qRgb(0, 0, 0),     qRgb(0, 0, 255),     qRgb(255, 0, 0),     qRgb(255, 0, 255),
                     qRgb(0, 255, 0),   qRgb(0, 255, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
                     qRgb(0, 0, 128),   qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(0, 128, 0),
                     qRgb(0, 128, 128), qRgb(128, 128, 0),   qRgb(128, 128, 128), qRgb(192, 192, 192)};
}

void CreateOffscreen() {
  screens.offscreenTransparent = false;  // a fresh surface starts in opaque mode
  if (!screens.offscreenDeclared) return;
  const int width = screens.offscreenWidth > 0 ? screens.offscreenWidth : 0;
  const int height = screens.offscreenHeight > 0 ? screens.offscreenHeight : 0;
  if (int64_t{width} * height > kMaxOffscreenPixels) return;
  screens.offscreen = BlackImage(width, height);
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
