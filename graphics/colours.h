// Colour indices: the table entries, the line-colour and fill-colour rule, the window backgrounds.
#pragma once

#include <QColor>
#include <QRgb>

#include <climits>
#include <cstdint>
#include <optional>

#include "engine/command_table.h"
#include "engine/error_number.h"

namespace rokuro {

// A line colour: a 1-pixel pen of one table entry, solid or dotted (1 pixel on, 1 off).
struct LinePen {
  QRgb colour = 0;
  bool dotted = false;
};

// A fill colour: one table entry, or no fill at all.
struct FillBrush {
  bool hollow = true;
  QRgb colour = 0;
};

// Indices that leave the table (0 to 15; -15 to 15 as a line colour; above 15 as a fill colour) give
// nullopt, and the command that was handed one draws nothing and reports no error: the table has 16
// entries and the run-time never reads beside it.
std::optional<QRgb> TableColour(int32_t index);
// c >= 0: solid pen of entry c; c < 0: dotted pen of entry -c.
std::optional<LinePen> PenForIndex(int32_t line);
// c >= 0: solid brush of entry c; any negative value: no fill.
std::optional<FillBrush> BrushForIndex(int32_t fill);

// The same ranges for the author's check, beside the rows of the commands that take colours: outside
// them nothing is drawn, and the check warns.
inline constexpr ArgumentRange LineColourArgument(uint8_t n) { return {n, -15, 15, 0}; }
inline constexpr ArgumentRange FillColourArgument(uint8_t n) { return {n, INT32_MIN, 15, 0}; }
inline constexpr ArgumentRange TableColourArgument(uint8_t n) { return {n, 0, 15, 0}; }

// The window backgrounds that SetWinColor chooses from; they do not follow the colour table.
inline constexpr int32_t kHollowBackground = -1;
inline constexpr int32_t kButtonFaceBackground = 16;
// SetWinColor in the main window's CREATE refuses any other number with error 1.
inline constexpr ArgumentRange kWinColorArgument = {0, kHollowBackground, kButtonFaceBackground, kErrWinColor};
inline bool IsWinColor(int32_t colour) { return kWinColorArgument.Holds(colour); }
// The background for a SetWinColor number; nullopt is the hollow brush, which leaves what was there.
// Numbers outside -1..16 give white (what a dialog box makes of them; the main window's CREATE
// rejects them before).
std::optional<QColor> WinColorBackground(int32_t colour);

}  // namespace rokuro
