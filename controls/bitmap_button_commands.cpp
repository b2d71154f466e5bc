// The commands that paint a bitmap button's image: shapes, pixels, built-in icons and picture files.
// Each looks its control up first (error 24), draws only on a control that has a button image, and
// then draws the raised face, which renews the frame and shows the image.
#include <QPainter>

#include <optional>
#include <string>

#include "controls/bitmap_button.h"
#include "controls/button_icons.h"
#include "controls/control_commands.h"
#include "controls/control_lookup.h"
#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "graphics/colours.h"
#include "graphics/picture_file.h"
#include "graphics/shapes.h"

namespace rokuro {

namespace {

// The button a command names, once its integers are read: nullptr when the lookup failed (error
// 24), an argument failed, or the control has no button image.
BitmapButton* NamedButton(Call& call) {
  ControlRecord* record = FindControlRecord(call.Text(0));
  if (!record || ErrorPending()) return nullptr;
  BitmapButton* button = BitmapButtonOf(static_cast<int>(record - controls.records.data()));
  return button && !button->Image().isNull() ? button : nullptr;
}

// The pen and brush of a figure on the button image. The image keeps the platform's opaque
// background mode, so a dotted pen's gaps are white. Colours outside the table draw nothing.
std::optional<ShapeStyle> ButtonStyle(int32_t line, int32_t fill) {
  const std::optional<LinePen> pen = PenForIndex(line);
  const std::optional<FillBrush> brush = BrushForIndex(fill);
  if (!pen || !brush) return std::nullopt;
  return ShapeStyle{*pen, *brush, true};
}

// BmpBtBox, BmpBtCircle: name, x1, y1, x2, y2, pen colour, brush colour.
template <QRect (*paint)(QImage&, Corners, const ShapeStyle&)>
void ButtonFigure(Call& call) {
  int32_t a[7] = {};
  call.Ints(1, 6, a);
  BitmapButton* button = NamedButton(call);
  const std::optional<ShapeStyle> style = ButtonStyle(a[5], a[6]);
  if (!button || !style) return;
  paint(button->Image(), {a[1], a[2], a[3], a[4]}, *style);
  button->DrawRaisedFace();
}

// BmpBtLine(name, x1, y1, x2, y2, colour): the end point is not drawn.
void BmpBtLine(Call& call) {
  int32_t a[6] = {};
  call.Ints(1, 5, a);
  BitmapButton* button = NamedButton(call);
  const std::optional<ShapeStyle> style = ButtonStyle(a[5], -1);
  if (!button || !style) return;
  PaintLine(button->Image(), {a[1], a[2]}, {a[3], a[4]}, style->pen, style->opaqueGaps);
  button->DrawRaisedFace();
}

// BmpBtPoint(name, x, y, colour): the colour index as it stands, no dotted rule.
void BmpBtPoint(Call& call) {
  int32_t a[4] = {};
  call.Ints(1, 3, a);
  BitmapButton* button = NamedButton(call);
  const std::optional<QRgb> colour = TableColour(a[3]);
  if (!button || !colour) return;
  PaintPixel(button->Image(), {a[1], a[2]}, *colour);
  button->DrawRaisedFace();
}

// SetButtonGrp(name, number): built-in icon 1 to 20 at (0, 0), over the image where it is not
// transparent; any other number does nothing and is no error.
void SetButtonGrp(Call& call) {
  int32_t a[2] = {};
  call.Ints(1, 1, a);
  BitmapButton* button = NamedButton(call);
  if (!button || a[1] < 1 || a[1] > kButtonIconCount) return;
  const QImage icon = ButtonIcon(a[1]);
  if (!icon.isNull()) QPainter(&button->Image()).drawImage(0, 0, icon);
  button->DrawRaisedFace();
}

// SetButtonGrpFile(name, path): the path as written (FILE_NAME is a file of that name). A file that
// cannot be opened or sized is error 15; one that is no picture draws nothing but the face. Unlike
// LoadGrpFile it works while a byte file is open and leaves the current file name alone.
void SetButtonGrpFile(Call& call) {
  const std::string path(call.Text(1));
  ControlRecord* record = FindControlRecord(call.Text(0));
  if (!record || ErrorPending()) return;
  const std::optional<Picture> picture = LoadPictureFile(path);
  if (ErrorPending()) return;
  BitmapButton* button = BitmapButtonOf(static_cast<int>(record - controls.records.data()));
  if (!button || button->Image().isNull()) return;
  if (picture) {
    QPainter painter(&button->Image());
    RenderPicture(painter, *picture, 0, 0, button->rect());
  }
  button->DrawRaisedFace();
}

constexpr ArgumentRange kButtonFigureColours[] = {LineColourArgument(5), FillColourArgument(6)};
constexpr ArgumentRange kButtonLineColour[] = {LineColourArgument(5)};
constexpr ArgumentRange kButtonPointColour[] = {TableColourArgument(3)};

const CommandRow kBitmapButtonCommands[] = {
    {"BmpBtBox", ButtonFigure<PaintRectangle>, kRunTime, {7, 7}, "cnnnnnn", kButtonFigureColours},
    {"BmpBtCircle", ButtonFigure<PaintEllipse>, kRunTime, {7, 7}, "cnnnnnn", kButtonFigureColours},
    {"BmpBtLine", BmpBtLine, kRunTime, {6, 6}, "cnnnnn", kButtonLineColour},
    {"BmpBtPoint", BmpBtPoint, kRunTime, {4, 4}, "cnnn", kButtonPointColour},
    {"SetButtonGrp", SetButtonGrp, kRunTime, {2, 2}, "cn"},
    {"SetButtonGrpFile", SetButtonGrpFile, kRunTime, {2, 2}, "ct"},
};

}  // namespace

std::span<const CommandRow> BitmapButtonCommandRows() { return kBitmapButtonCommands; }

}  // namespace rokuro
