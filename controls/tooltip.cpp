// The tooltip window: a black-outlined white rounded rectangle with the caption in the control's font.
#include "controls/tooltip.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>

#include <algorithm>

#include "controls/bitmap_button.h"
#include "graphics/shapes.h"
#include "graphics/text_output.h"
#include "controls/control_table.h"

namespace rokuro {

namespace {

constexpr QRgb kTooltipFill = 0xffffffff;
constexpr QRgb kTooltipInk = 0xff000000;  // outline and text

// The rounded rectangle over the whole window, on a transparent image.
QImage RoundedFace(QSize size) {
  QImage face(size, QImage::Format_ARGB32);
  if (face.isNull()) return face;
  face.fill(Qt::transparent);
  const ShapeStyle style{LinePen{kTooltipInk, false}, FillBrush{false, kTooltipFill}, true};
  PaintRoundRect(face, {0, 0, size.width(), size.height()}, kTooltipCorner, kTooltipCorner, style);
  return face;
}

const ControlRecord* OwnerRecord(int owner) {
  if (owner < 0 || owner >= std::clamp(controls.count, 0, kMaxControls)) return nullptr;
  return &controls.records[owner];
}

}  // namespace

// The window has no background of its own: outside the rounded rectangle it paints nothing, so its
// corners show what lies beneath it, as they would have on a screen where a window that paints
// nothing keeps the pixels already there. The window's shape is cut to the rectangle, which gives
// that on every X server; a translucent window would need a compositing manager and shows black
// corners without one.
ButtonTooltip::ButtonTooltip(int owner, QWidget* button, QSize size)
    : QWidget(button,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  resize(size);
  const QImage shape = RoundedFace(size);
  if (!shape.isNull()) setMask(QBitmap::fromImage(shape.createAlphaMask()));
  focusBefore_ = QApplication::focusWidget();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
  lifetime_.setSingleShot(true);
  connect(&lifetime_, &QTimer::timeout, this, [this] {
    close();
    bitmapButtons.tooltipVisible = 0;
  });
  lifetime_.start(bitmapButtons.tooltipLifetimeMs);
}

// A tooltip that goes with its button (the main window closing) is no longer up.
ButtonTooltip::~ButtonTooltip() {
  if (bitmapButtons.tooltip.data() == this) bitmapButtons.tooltipVisible = 0;
}

// Remembers the last widget outside the tooltip that had the focus: the one to give it back to.
void ButtonTooltip::FocusMoved(QWidget* now) {
  if (now && now != this && !isAncestorOf(now)) focusBefore_ = now;
}

// The tooltip received the focus, or its window was made the active one: the widget that had the
// focus takes it back, and its window becomes the active one again. This runs after Qt has finished
// moving the focus here.
void ButtonTooltip::GiveFocusBack() {
  QMetaObject::invokeMethod(
      this,
      [back = focusBefore_] {
        if (!back) return;
        back->activateWindow();
        back->setFocus(Qt::OtherFocusReason);
      },
      Qt::QueuedConnection);
}

bool ButtonTooltip::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn) GiveFocusBack();
  return QWidget::event(event);
}

QImage ButtonTooltip::Face() const {
  QImage face = RoundedFace(size());
  const ControlRecord* record = OwnerRecord(owner_);
  if (!face.isNull() && record)
    DrawText(face, record->font, {kTooltipTextAt.x(), kTooltipTextAt.y(), 0}, kTooltipInk, record->caption);
  return face;
}

void ButtonTooltip::paintEvent(QPaintEvent*) {
  const QImage face = Face();
  if (face.isNull()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, face);
}

void OpenTooltip(int index, BitmapButton* button, QPoint position) {
  if (index < 0 || index >= kMaxControls || !button) return;
  const ControlRecord& record = controls.records[index];
  if (record.caption.empty()) return;
  bitmapButtons.tooltipOwner = index;
  const int64_t width = static_cast<int64_t>(record.caption.size()) * record.fontWidth + 12;
  const int64_t height = int64_t{record.fontHeight} + 4;
  // A window of no width or height cannot be made.
  if (width <= 0 || height <= 0) return;
  const QSize size(static_cast<int>(std::min<int64_t>(width, kTooltipMaxSide)),
                   static_cast<int>(std::min<int64_t>(height, kTooltipMaxSide)));
  CloseTooltip();  // only one tooltip is ever up
  auto* tooltip = new ButtonTooltip(index, button, size);
  tooltip->move(button->mapToGlobal(position) + kTooltipOffset);
  tooltip->show();
  bitmapButtons.tooltip = tooltip;
  bitmapButtons.tooltipVisible = 1;
}

void CloseTooltip() {
  if (bitmapButtons.tooltip) bitmapButtons.tooltip->close();
  bitmapButtons.tooltipVisible = 0;
}

}  // namespace rokuro
