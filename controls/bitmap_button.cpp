// The bitmap button's window: its image and frames, and what it does with the mouse. Each handler
// first finds the button's record; a window that is in no record does nothing.
#include "controls/bitmap_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

#include "controls/notifications.h"
#include "controls/tooltip.h"
#include "graphics/pixel_lines.h"
#include "controls/control_table.h"

namespace rokuro {

BitmapButtonState bitmapButtons;

void ResetBitmapButtons() {
  CloseTooltip();
  bitmapButtons = BitmapButtonState{};
}

namespace {

// A button image larger than this is not made (4096 x 4096 pixels, 64 MB): the button then has no
// image, as when the platform cannot make one, and nothing is drawn on it.
constexpr int64_t kMaxButtonImagePixels = int64_t{4096} * 4096;

// One frame line, from its first point up to, not including, its second.
struct FrameLine {
  int x1, y1, x2, y2;
  QRgb raised, sunken;
};

// The eight lines for a button of width a + 1 and height b + 1, in the order the raised face draws
// them: top outer and inner, left outer and inner, right outer and inner, bottom outer and inner.
std::array<FrameLine, 8> FrameLines(int a, int b) {
  return {{
      {0, 0, a, 0, kFrameWhite, kFrameBlack},
      {1, 1, a - 1, 1, kFrameLight, kFrameDark},
      {0, 0, 0, b, kFrameWhite, kFrameBlack},
      {1, 1, 1, b - 1, kFrameLight, kFrameDark},
      {a, 0, a, b + 1, kFrameBlack, kFrameWhite},
      {a - 1, 1, a - 1, b, kFrameDark, kFrameLight},
      {0, b, a + 1, b, kFrameBlack, kFrameWhite},
      {1, b - 1, a, b - 1, kFrameDark, kFrameLight},
  }};
}

// The sunken face draws the bottom pair of lines before the right pair.
void DrawFrame(QImage& image, bool sunken) {
  if (image.isNull()) return;
  std::array<FrameLine, 8> lines = FrameLines(image.width() - 1, image.height() - 1);
  if (sunken) {
    std::swap(lines[4], lines[6]);
    std::swap(lines[5], lines[7]);
  }
  for (const FrameLine& line : lines) {
    const LinePen pen{sunken ? line.sunken : line.raised, false};
    DrawLinePixels(image, {line.x1, line.y1}, {line.x2, line.y2}, pen, true, 0);
  }
}

// The program is the active one: the keyboard focus is in the main window or on a control of the
// control table (a dialog box's controls included).
bool ProgramHasFocus(const QWidget* button) {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  if (focus->window() == button->window()) return true;
  const int count = std::clamp(controls.count, 0, kMaxControls);
  for (int i = 0; i < count; ++i) {
    const QWidget* widget = controls.records[i].widget.data();
    if (widget && (widget == focus || widget->isAncestorOf(focus))) return true;
  }
  return false;
}

}  // namespace

BitmapButton::BitmapButton(int32_t width, int32_t height, QWidget* parent) : QWidget(parent) {
  if (width > 0 && height > 0 && int64_t{width} * height <= kMaxButtonImagePixels) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (!image_.isNull()) image_.fill(kButtonImageGrey);
  }
  created_ = QSize(std::max(width, 0), std::max(height, 0));
  setMouseTracking(true);
  hoverTimer_.setSingleShot(true);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] { HoverTimeout(); });
  bitmapButtons.hover = 0;
}

void BitmapButton::DrawRaisedFace() {
  DrawFrame(image_, false);
  ShowImage();
}

void BitmapButton::DrawSunkenFace() {
  DrawFrame(image_, true);
  ShowImage();
}

// The face is already in the image; the next paint copies it without drawing a face of its own.
void BitmapButton::ShowImage() {
  if (image_.isNull()) return;
  showOnly_ = true;
  update();
}

int BitmapButton::Index() const {
  const int count = std::clamp(controls.count, 0, kMaxControls);
  for (int i = 0; i < count; ++i) {
    if (controls.records[i].widget.data() == this) return i;
  }
  return -1;
}

// Strictly inside the created size of the button and the main window's client size remembered at
// the last paint.
bool BitmapButton::Inside(QPoint position) const {
  const QPoint inMain = parentWidget() ? mapTo(parentWidget(), position) : position;
  const QSize client = bitmapButtons.mainClientSize;
  return position.x() > 0 && position.x() < created_.width() && position.y() > 0 && position.y() < created_.height() &&
         inMain.x() > 0 && inMain.x() < client.width() && inMain.y() > 0 && inMain.y() < client.height();
}

// A window the system asks to paint shows the face its pressed flag calls for, unless a tooltip is
// up; the area beyond the created size is left to what lies beneath, as the window has no
// background of its own.
void BitmapButton::paintEvent(QPaintEvent*) {
  const int index = Index();
  if (index < 0) return;
  if (!showOnly_ && bitmapButtons.tooltipVisible == 0) DrawFrame(image_, controls.records[index].pressed == 1);
  showOnly_ = false;
  if (!image_.isNull()) QPainter(this).drawImage(0, 0, image_);
  if (parentWidget()) bitmapButtons.mainClientSize = parentWidget()->size();
}

// The mouse capture is Qt's: while the left button is held the button gets every move, and
// otherwise the leave event stands for the first move outside.
void BitmapButton::mouseMoveEvent(QMouseEvent* event) {
  const int index = Index();
  if (index < 0 || !ProgramHasFocus(this)) return;
  const QPoint position = event->position().toPoint();
  bitmapButtons.lastMouse = position;
  if (Inside(position)) {
    if (bitmapButtons.hover == 0) {
      bitmapButtons.hover = 1;
      setCursor(Qt::ArrowCursor);
      hoverTimer_.start(bitmapButtons.hoverDelayMs);
    }
  } else if (bitmapButtons.hover == 1) {
    MouseLeft(index);
  }
}

// Leaving always ends the hover, even when the program has lost the focus meanwhile: a hover left
// set would keep the tooltip up and keep the next button from opening its own.
void BitmapButton::leaveEvent(QEvent*) {
  const int index = Index();
  if (index >= 0 && bitmapButtons.hover == 1) MouseLeft(index);
}

void BitmapButton::MouseLeft(int index) {
  bitmapButtons.hover = 0;
  CloseTooltip();
  hoverTimer_.stop();
  controls.records[index].pressed = 0;
  DrawRaisedFace();
}

void BitmapButton::HoverTimeout() {
  hoverTimer_.stop();
  const int index = Index();
  if (index >= 0) OpenTooltip(index, this, bitmapButtons.lastMouse);
}

// Other buttons are taken and do nothing: they do not reach the main window.
void BitmapButton::mousePressEvent(QMouseEvent* event) {
  const int index = Index();
  if (index < 0 || event->button() != Qt::LeftButton) return;
  controls.records[index].pressed = 1;
  CloseTooltip();
  hoverTimer_.stop();
  DrawSunkenFace();
}

// The click runs the control's section before this returns. A release away from the button counts
// only while the button holds the hover (and with it the mouse); without it the release would have
// gone to whatever lies under the mouse.
void BitmapButton::mouseReleaseEvent(QMouseEvent* event) {
  const int index = Index();
  if (index < 0 || event->button() != Qt::LeftButton) return;
  ControlRecord& record = controls.records[index];
  if (record.pressed != 1) return;
  if (bitmapButtons.hover != 1 && !rect().contains(event->position().toPoint())) return;
  record.pressed = 0;
  CloseTooltip();
  hoverTimer_.stop();
  DrawRaisedFace();
  bitmapButtons.hover = 0;
  Notify(index, this, kNotifyClick);
}

BitmapButton* CreateBitmapButton(int index, QWidget* mainClient) {
  if (index < 0 || index >= kMaxControls || !mainClient) return nullptr;
  ControlRecord& record = controls.records[index];
  auto* button = new BitmapButton(record.width, record.height, mainClient);
  record.commandId = kFirstControlId + index;
  record.pressed = 0;
  return button;
}

BitmapButton* BitmapButtonOf(int index) {
  if (index < 0 || index >= std::clamp(controls.count, 0, kMaxControls)) return nullptr;
  return dynamic_cast<BitmapButton*>(controls.records[index].widget.data());
}

}  // namespace rokuro
