// The two screens drawing commands paint on, and the 16-entry colour table.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdint>

#include "host/window.h"

namespace rokuro {

inline constexpr int kColourCount = 16;

struct ScreenState {
  uint8_t selected = 1;  // 0: screen 0 (off-screen); anything else: screen 1 (the window)
  bool offscreenDeclared = false;
  int32_t offscreenWidth = 0, offscreenHeight = 0;
  QImage offscreen;  // screen 0; exists from main-window creation to its destruction, if declared
  std::array<QRgb, kColourCount> colours{};
};

extern ScreenState screens;

// Colour table defaults, set when the main window is created.
void ResetColourTable();
// Creates screen 0 when SubScreen declared it; releases it at shutdown.
void CreateOffscreen();
void ReleaseOffscreen();

// The surface the drawing commands paint on for the selected screen: screen 0, or screen 1 of the
// window whose section runs. nullptr when there is none (screen 0 not declared, or no window).
QImage* DrawingSurface(Window* window);
// After painting `area` of the surface from DrawingSurface: the window shows it if it was screen 1.
void SurfaceChanged(Window* window, const QRect& area);

}  // namespace rokuro
