// GetPixelR, GetPixelG, GetPixelB: statements and value functions alike.
#include "engine/call.h"
#include "engine/engine_state.h"
#include "graphics/command_tables.h"
#include "graphics/screens.h"

namespace rokuro {

namespace {

// The platform's invalid colour has every bit set: a point off the surface, or screen 0 that does
// not exist, reads 255 in each channel.
constexpr int kInvalidChannel = 255;

// (x, y) on the selected screen; the channel becomes the value and ANSWER.
template <int (*channel)(QRgb)>
void GetPixel(Call& call) {
  int32_t a[2];
  call.Ints(0, 1, a);
  if (ErrorPending()) return;
  const QImage* surface = DrawingSurface(call.window);
  int value = kInvalidChannel;
  if (surface && surface->rect().contains(a[0], a[1])) value = channel(surface->pixel(a[0], a[1]));
  call.Result(value);
  engine.system.answer = value;
}

const CommandRow kPixelCommands[] = {
    {"GetPixelR", GetPixel<qRed>, kRunTime | kValueFunction, {2, 2}, "nn"},
    {"GetPixelG", GetPixel<qGreen>, kRunTime | kValueFunction, {2, 2}, "nn"},
    {"GetPixelB", GetPixel<qBlue>, kRunTime | kValueFunction, {2, 2}, "nn"},
};

}  // namespace

std::span<const CommandRow> PixelCommands() { return kPixelCommands; }

}  // namespace rokuro
