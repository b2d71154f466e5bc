// Colour indices into the 16-entry table, and the window background brushes.
#include "graphics/colours.h"

#include <QGuiApplication>
#include <QPalette>

#include "graphics/screens.h"

namespace rokuro {

std::optional<QRgb> TableColour(int32_t index) {
  if (index < 0 || index >= kColourCount) return std::nullopt;
  return screens.colours[static_cast<size_t>(index)];
}

std::optional<LinePen> PenForIndex(int32_t line) {
  // -line would overflow for the most negative value; the range test comes first.
  if (line <= -kColourCount || line >= kColourCount) return std::nullopt;
  return LinePen{screens.colours[static_cast<size_t>(line < 0 ? -line : line)], line < 0};
}

std::optional<FillBrush> BrushForIndex(int32_t fill) {
  if (fill < 0) return FillBrush{};
  const std::optional<QRgb> colour = TableColour(fill);
  if (!colour) return std::nullopt;
  return FillBrush{false, *colour};
}

namespace {

// The system's button face: the palette's when a GUI application runs, else the classic light grey.
QColor ButtonFace() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(QPalette::Button);
  return QColor(240, 240, 240);
}

}  // namespace

std::optional<QColor> WinColorBackground(int32_t colour) {
  switch (colour) {
    case kHollowBackground: return std::nullopt;
    case 0: return QColor(0, 0, 0);
    case 14: return QColor(128, 128, 128);
    case 15: return QColor(192, 192, 192);
    case kButtonFaceBackground: return ButtonFace();
    default: return QColor(255, 255, 255);
  }
}

}  // namespace rokuro
