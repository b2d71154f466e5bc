// The run-time window commands: SetWinSize, SetWinPos, SetCaption, SetMenuStyle.
#pragma once

#include <span>

#include "engine/command_table.h"

#include <QSize>

namespace rokuro {

// SetWinSize, SetWinPos, SetCaption, SetMenuStyle at run time.
std::span<const CommandRow> WindowCommands();

// The Qt widget size of a window whose outer size is given as the window-size arithmetic counts it:
// the border allowance and, for a window with a caption, the caption allowance come off; a menu bar
// of the window's own stays inside.
QSize FrameSizeFromOuter(int outerWidth, int outerHeight, bool captioned, bool ownMenu);
// Whether the main window's style number has a caption.
bool MainWindowHasCaption();

}  // namespace rokuro
