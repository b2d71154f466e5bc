// CopyBMP, ShiftBMPColor and ClipBMP: blocks between the screens and onto the clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "graphics/block_transfer.h"
#include "graphics/command_tables.h"
#include "graphics/pixel_lines.h"
#include "graphics/screens.h"

namespace rokuro {

namespace {

// CopyBMP(s, sx, sy, sw, sh, d, dx, dy, dw, dh, mode): screen 0 when s (or d) is 0, else the window;
// the selected screen plays no part. A negative destination width or height mirrors the block; the
// destination corner then moves by -dw - 2 across and -dh - 1 down, so that the block lands where
// scripts expect it.
void CopyBMP(Call& call) {
  Window* const window = call.window;
  int32_t a[11];
  call.Ints(0, 10, a);
  if (ErrorPending()) return;
  const QImage* source = ScreenSurface(window, a[0] == 0);
  QImage* destination = ScreenSurface(window, a[5] == 0);
  if (!source || !destination) return;
  Block to{a[6], a[7], a[8], a[9]};
  if (to.width < 0) to.x = to.x - to.width - 2;
  if (to.height < 0) to.y = to.y - to.height - 1;
  const QRect changed = CopyBlock(*source, {a[1], a[2], a[3], a[4]}, *destination, to, RasterModeFor(a[10]));
  ShowIfWindow(window, destination, changed);
}

// ShiftBMPColor(s, sx, sy, w, h, d, dx, dy, p): the block with its channels scaled by p percent.
void ShiftBMPColor(Call& call) {
  Window* const window = call.window;
  int32_t a[9];
  call.Ints(0, 8, a);
  if (ErrorPending()) return;
  const QImage* source = ScreenSurface(window, a[0] == 0);
  QImage* destination = ScreenSurface(window, a[5] == 0);
  if (!source || !destination) return;
  const QRect changed = ShiftBlockColour(*source, {a[1], a[2], a[3], a[4]}, *destination, {a[6], a[7]}, a[8]);
  ShowIfWindow(window, destination, changed);
}

// ClipBMP(x, y, w, h): the block of the selected screen as an image on the clipboard. Only the part
// that lies on the screen is taken, so that no size a script gives makes a bitmap larger than the
// screen.
void ClipBMP(Call& call) {
  int32_t a[4];
  call.Ints(0, 3, a);
  const QImage* surface = DrawingSurface(call.window);
  if (ErrorPending() || !surface || a[2] <= 0 || a[3] <= 0) return;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  const QRect block = ClippedArea(*surface, a[0], a[1], int64_t{a[0]} + a[2] - 1, int64_t{a[1]} + a[3] - 1);
  if (block.isEmpty()) return;
  QGuiApplication::clipboard()->setImage(surface->copy(block));
}

const CommandRow kBlockCommands[] = {
    {"CopyBMP", CopyBMP, kRunTime, {11, 11}, "nnnnnnnnnnn"},
    {"ShiftBMPColor", ShiftBMPColor, kRunTime, {9, 9}, "nnnnnnnnn"},
    {"ClipBMP", ClipBMP, kRunTime, {4, 4}, "nnnn"},
};

}  // namespace

std::span<const CommandRow> BlockCommands() { return kBlockCommands; }

}  // namespace rokuro
