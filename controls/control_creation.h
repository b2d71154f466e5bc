// Turning control records into Qt widgets, and dropping them again.
#pragma once

#include <QWidget>

#include <cstdint>

#include "platform/window.h"

namespace rokuro {

// Creates the widgets of records firstIndex .. count-1 as children of the window's client area, in
// table order, each with its own control font.
void CreateControls(Window* parent, int firstIndex);
// Drops records firstIndex .. count-1 and their widgets; the count goes back to firstIndex.
void ReleaseControls(int firstIndex);

// Puts a control's widget at (x, y) with the size given. A combo box's height is the height of its
// dropped-down list: the box itself keeps one line's height.
void PlaceControl(QWidget* widget, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace rokuro
