// SelectScreen and SetPal at run time; SubScreen and SetWinColor in the main window's CREATE.
#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "graphics/colours.h"
#include "graphics/command_tables.h"
#include "graphics/screens.h"

namespace rokuro {

namespace {

// SelectScreen(n): the low 8 bits of n; 0 is screen 0, anything else the window.
void SelectScreen(Call& call) {
  int32_t n[1];
  call.Ints(0, 0, n);
  if (!ErrorPending()) screens.selected = static_cast<uint8_t>(n[0]);
}

// SetPal(i, r, g, b): each channel its low 8 bits. An entry outside 0..15 is ignored: the table has
// no place for it.
void SetPal(Call& call) {
  int32_t a[4];
  call.Ints(0, 3, a);
  if (ErrorPending() || a[0] < 0 || a[0] >= kColourCount) return;
  screens.colours[static_cast<size_t>(a[0])] = qRgb(a[1] & 0xff, a[2] & 0xff, a[3] & 0xff);
}

// SubScreen(w, h): declares screen 0; a second one only changes the size.
void SubScreen(Call& call) {
  int32_t a[2];
  call.Ints(0, 1, a);
  if (ErrorPending()) return;
  screens.offscreenDeclared = true;
  screens.offscreenWidth = a[0];
  screens.offscreenHeight = a[1];
}

// SetWinColor(c): the main window's background; -1 to 16, anything else is error 1.
void SetWinColor(Call& call) {
  int32_t c[1];
  call.Ints(0, 0, c);
  if (ErrorPending()) return;
  if (!IsWinColor(c[0])) {
    call.Fail(kErrWinColor, "colour " + std::to_string(c[0]));
    return;
  }
  screens.windowBackground = WinColorBackground(c[0]);
}

constexpr ArgumentRange kPaletteEntry[] = {TableColourArgument(0)};  // another entry changes nothing
constexpr ArgumentRange kWinColor[] = {kWinColorArgument};

const CommandRow kScreenCommands[] = {
    {"SelectScreen", SelectScreen, kRunTime, {1, 1}, "n"},
    {"SetPal", SetPal, kRunTime, {4, 4}, "nnnn", kPaletteEntry},
    {"SubScreen", SubScreen, kCreate, {2, 2}, "nn"},
    {"SetWinColor", SetWinColor, kCreate, {1, 1}, "n", kWinColor},
};

}  // namespace

std::span<const CommandRow> ScreenCommands() { return kScreenCommands; }

}  // namespace rokuro
