// The two screens drawing commands paint on, and the 16-entry colour table.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/window.h"

namespace rokuro {

inline constexpr int kColourCount = 16;
// Screen 0 is not made when SubScreen asks for more pixels than this (a 8192 x 8192 bitmap, 256 MB):
// drawing on it then draws nothing and pixel reads give 255, as with no SubScreen at all.
inline constexpr int64_t kMaxOffscreenPixels = int64_t{8192} * 8192;

struct ScreenState {
  uint8_t selected = 1;  // 0: screen 0 (off-screen); anything else: screen 1 (the window)
  bool offscreenDeclared = false;
  int32_t offscreenWidth = 0, offscreenHeight = 0;
  QImage offscreen;  // screen 0; exists from main-window creation to its destruction, if declared
  // Screen 0 keeps its background mode across commands: opaque (a dotted pen's gaps painted white)
  // until the first text command on it makes it transparent. Screen 1 is opaque for every command.
  bool offscreenTransparent = false;
  std::array<QRgb, kColourCount> colours{};
  // The main window's background from SetWinColor in CREATE; nullopt is the hollow brush. The host
  // gives it to the main window when it creates it.
  std::optional<QColor> windowBackground = QColor(Qt::white);
};

extern ScreenState screens;

// Start-up defaults, before CREATE runs: screen 1 selected, no screen 0 declared, white background.
void ResetScreens();
// Colour table defaults, set when the main window is created.
void ResetColourTable();
// Creates screen 0 when SubScreen declared it; releases it at shutdown.
void CreateOffscreen();
void ReleaseOffscreen();

// The surface the drawing commands paint on for the selected screen: screen 0, or screen 1 of the
// window whose section runs. nullptr when there is none (screen 0 not declared, or no window).
QImage* DrawingSurface(Window* window);
// Screen 0 when `offscreen`, else screen 1 of the window; nullptr when that one does not exist. The
// block commands name their screens themselves instead of using the selected one.
QImage* ScreenSurface(Window* window, bool offscreen);
// After painting `area` of the surface from DrawingSurface: the window shows it if it was screen 1.
void SurfaceChanged(Window* window, const QRect& area);
// After painting `area` of any surface: the window shows it if the surface is its screen 1.
void ShowIfWindow(Window* window, const QImage* surface, const QRect& area);
// Whether a dotted pen's gaps are painted white on this surface (opaque background mode).
bool OpaqueGaps(const QImage* surface);

// A repaint request: fills `area` of the window's screen 1 with its background (nothing for the
// hollow brush). The host calls it, outside any paint event, and then runs PAINT.
void EraseForRepaint(Window* window, const QRect& area);

}  // namespace rokuro
