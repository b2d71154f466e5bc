// SetFont and the four text-writing commands.
#include <optional>
#include <string>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/number_text.h"
#include "graphics/colours.h"
#include "graphics/command_tables.h"
#include "graphics/screens.h"
#include "graphics/text_output.h"

namespace rokuro {

namespace {

// SetFont(face text*, style): the face after text resolution, the style's low 8 bits.
void SetFont(Call& call) {
  const std::string face = call.ResolvedText(0);
  int32_t a[2];
  call.Ints(1, 1, a);
  if (ErrorPending()) return;
  textSettings.face = FaceName(face);
  textSettings.style = static_cast<uint8_t>(a[1]);
}

// What the writing commands share, a[0..5] being x, y, angle, w, h, c: the selected screen goes into
// transparent background mode (screen 0 keeps it), and the text is drawn in colour c. A colour
// outside the table draws nothing and changes nothing.
void WriteText(Window* window, const int32_t* a, std::string_view text) {
  QImage* surface = DrawingSurface(window);
  const std::optional<QRgb> colour = TableColour(a[5]);
  if (ErrorPending() || !surface || !colour) return;
  if (surface == &screens.offscreen) screens.offscreenTransparent = true;
  const QFont font = TextFont(textSettings.face, textSettings.style, a[3], a[4]);
  SurfaceChanged(window, DrawText(*surface, font, {a[0], a[1], a[2]}, *colour, text));
}

// Print(x, y, a, w, h, c, text*).
void Print(Call& call) {
  int32_t a[6];
  call.Ints(0, 5, a);
  const std::string text = call.ResolvedText(6);
  WriteText(call.window, a, text);
}

// PrintCode(x, y, a, w, h, c, code): the one byte code mod 256; 0 is an empty text.
void PrintCode(Call& call) {
  int32_t a[7];
  call.Ints(0, 6, a);
  const char code = static_cast<char>(a[6] & 0xff);
  WriteText(call.window, a, code ? std::string(1, code) : std::string());
}

// PrintKJCode(x, y, a, w, h, c, first, second): lead and trail byte of one double-byte character;
// nothing when the first is 0, the first alone when only the second is 0.
void PrintKJCode(Call& call) {
  int32_t a[8];
  call.Ints(0, 7, a);
  const char bytes[] = {static_cast<char>(a[6] & 0xff), static_cast<char>(a[7] & 0xff), 0};
  WriteText(call.window, a, bytes);
}

// PrintData(x, y, a, w, h, c, digits, value): the number text of a real value.
void PrintData(Call& call) {
  int32_t a[7];
  call.Ints(0, 6, a);
  const double value = call.Real(7);
  WriteText(call.window, a, NumberText(value, a[6]));
}

constexpr ArgumentRange kTextColour[] = {TableColourArgument(5)};

const CommandRow kTextCommands[] = {
    {"SetFont", SetFont, kRunTime, {2, 2}, "rn"},
    {"Print", Print, kRunTime, {7, 7}, "nnnnnnr", kTextColour},
    {"PrintCode", PrintCode, kRunTime, {7, 7}, "nnnnnnn", kTextColour},
    {"PrintKJCode", PrintKJCode, kRunTime, {8, 8}, "nnnnnnnn", kTextColour},
    {"PrintData", PrintData, kRunTime, {8, 8}, "nnnnnnnn", kTextColour},
};

}  // namespace

std::span<const CommandRow> TextCommands() { return kTextCommands; }

}  // namespace rokuro
