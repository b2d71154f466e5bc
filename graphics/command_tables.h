// The graphics commands, one table per file; RegisterGraphicsCommands puts them into the engine's
// command tables.
#pragma once

#include <span>

#include "engine/command_table.h"

namespace rokuro {

std::span<const CommandEntry> ScreenCommands();      // SelectScreen, SetPal
std::span<const CommandEntry> ScreenCreateCommands();  // SubScreen, SetWinColor in CREATE
std::span<const CommandEntry> ShapeCommands();       // Box ... Point, FullPaint
std::span<const CommandEntry> BlockCommands();       // CopyBMP, ShiftBMPColor, ClipBMP
std::span<const CommandEntry> PixelCommands();       // GetPixelR, GetPixelG, GetPixelB
std::span<const CommandEntry> TextCommands();        // SetFont, Print, PrintCode, PrintKJCode, PrintData

}  // namespace rokuro
