// The system metrics of the window-size arithmetic. There is no frame of the run-time's own (the
// window manager draws it), so the border and caption allowances are constants chosen so that what
// SetWinSize adds, window creation takes away again: a window asked for as w x h gets a client area
// of exactly w x h. The menu bar and scroll bars are real Qt widgets and report their own sizes.
#pragma once

#include <QSize>

namespace rokuro::metrics {

inline constexpr int kBorderX = 1;   // SM_CXBORDER
inline constexpr int kBorderY = 1;   // SM_CYBORDER
inline constexpr int kCaption = 19;  // SM_CYCAPTION

// What SetWinSize adds to a client size of w x h: the borders and the caption.
inline QSize OuterFromClient(int w, int h) { return QSize(w + 2 * kBorderX, h + kCaption + kBorderY); }
// The outer height a window's caption takes, and the one its menu bar adds.
inline constexpr int kCaptionAllowance = kCaption + kBorderY;
int MenuAllowance();

int MenuHeight();             // SM_CYMENU: the height of a menu bar
int HorizontalScrollHeight();  // SM_CYVTHUMB: the height of a horizontal scroll bar
int VerticalScrollWidth();     // SM_CXHTHUMB: the width of a vertical scroll bar
QSize ScreenSize();            // SM_CXSCREEN, SM_CYSCREEN: the primary screen

}  // namespace rokuro::metrics
