// The main window's message table: which event runs which section, and what is set before the run.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string_view>

#include "platform/window.h"

namespace rokuro {

void OnMove(QPoint clientTopLeftOnScreen);
void OnSize(QSize clientSize);
void OnFocus(bool gained);
void OnKey(bool pressed, uint32_t virtualKey);
void OnCharacter(uint32_t code);
void OnMouseMove(QPoint position);
// `section` is one of LBUTTONDOWN, LBUTTONUP, LBUTTONDBLCLK and their R and M twins.
void OnMouseButton(std::string_view section);
void OnTimer();
// A menu item (id below 600) or a control (600 + index) reports a notification code.
void OnCommand(int id, int code);
// A scroll-bar control reached a new position: its section runs, whatever the error number.
void OnControlScrolled(int index);
// The window's own scroll bar: code 0 one step back, 1 one step on, 4 thumb released at `thumb`.
void OnWindowScroll(bool horizontal, int code, int thumb);
// A close request; true when the window is to be destroyed.
bool OnCloseRequest();
// A repaint request for part of the main window: erase with the background, then run PAINT.
void RequestRepaint(Window* window, const QRect& area);

}  // namespace rokuro
