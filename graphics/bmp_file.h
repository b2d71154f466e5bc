// BMP files on the screens: reading a file, drawing what was read, writing a block of a screen.
#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <string_view>

#include "graphics/bmp_format.h"
#include "platform/window.h"

namespace rokuro {

// Reads a BMP file (code page 932 path). Nothing when it cannot be opened or read, or holds no
// bitmap that is read here.
std::optional<BmpImage> ReadBmpFile(std::string_view cp932Path);

// Copies the whole bitmap, at its own size, to (x, y) of the selected screen; the parts off the
// screen are dropped. Gives the part of the screen that changed.
QRect DrawBmp(Window* window, const BmpImage& image, int32_t x, int32_t y);

// Writes the w x h block at (x, y) of the selected screen to the file as a 32-bit BMP, replacing
// the file in one step. Pixels of the block off the screen (or all of them, with no screen) are
// black. False, with any old file left as it was, when w or h is 0 or less, the block is larger
// than a BMP file may be, or the file cannot be written.
bool WriteBmpBlock(Window* window, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view cp932Path);

}  // namespace rokuro
