// The system metrics of the window-size arithmetic. There is no frame of the run-time's own (the
// window manager draws it), so the border and caption allowances are constants chosen so that what
// SetWinSize adds, window creation takes away again: a window asked for as w x h gets a client area
// of exactly w x h. The menu bar and scroll bars are real Qt widgets and report their own sizes.
#pragma once

#include <QPoint>
#include <QSize>

#include <algorithm>
#include <cstdint>

namespace rokuro::metrics {

inline constexpr int kBorderX = 1;   // SM_CXBORDER
inline constexpr int kBorderY = 1;   // SM_CYBORDER
inline constexpr int kCaption = 19;  // SM_CYCAPTION

// The window arithmetic saturates: a script's numbers are held to these bounds before any allowance
// is added, so that no sum here or in Qt's rectangle arithmetic can overflow, and a window (with
// screen 1, which follows its client area) takes bounded memory however it is sized.
inline constexpr int kMaxClientSide = 8192;   // each side of a client area, and of screen 1
inline constexpr int kMaxCoordinate = 32767;  // a window's left and top, as the window system keeps them

// A client area's width or height: 0 to kMaxClientSide.
constexpr int ClientSide(int64_t side) { return static_cast<int>(std::clamp<int64_t>(side, 0, kMaxClientSide)); }
constexpr QSize ClientSize(int64_t width, int64_t height) { return QSize(ClientSide(width), ClientSide(height)); }
// A window's left or top: -kMaxCoordinate to kMaxCoordinate.
constexpr int Coordinate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}
constexpr QPoint WindowPosition(int64_t left, int64_t top) { return QPoint(Coordinate(left), Coordinate(top)); }

// What SetWinSize adds to a client size of w x h: the borders and the caption.
constexpr QSize OuterFromClient(int64_t w, int64_t h) {
  return QSize(ClientSide(w) + 2 * kBorderX, ClientSide(h) + kCaption + kBorderY);
}
// The outer height a window's caption takes, and the one its menu bar adds.
inline constexpr int kCaptionAllowance = kCaption + kBorderY;
int MenuAllowance();

int MenuHeight();              // SM_CYMENU: the height of a menu bar
int HorizontalScrollHeight();  // SM_CYVTHUMB: the height of a horizontal scroll bar
int VerticalScrollWidth();     // SM_CXHTHUMB: the width of a vertical scroll bar
QSize ScreenSize();            // SM_CXSCREEN, SM_CYSCREEN: the primary screen

}  // namespace rokuro::metrics
