// The rows of each graphics command file; RegisterGraphicsCommands registers them all.
#pragma once

#include <span>

#include "engine/command_table.h"

namespace rokuro {

std::span<const CommandRow> ScreenCommands();  // SelectScreen, SetPal; SubScreen, SetWinColor in CREATE
std::span<const CommandRow> ShapeCommands();   // Box ... Point, FullPaint
std::span<const CommandRow> BlockCommands();   // CopyBMP, ShiftBMPColor, ClipBMP
std::span<const CommandRow> PixelCommands();   // GetPixelR, GetPixelG, GetPixelB
std::span<const CommandRow> TextCommands();    // SetFont, Print, PrintCode, PrintKJCode, PrintData

}  // namespace rokuro
