// Painting copies screen 1; drawing commands paint into it and ask for an update.
#include "host/client_area.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <string>

#include "platform/key_codes.h"
#include "platform/mapped_image.h"
#include "platform/metrics.h"

namespace rokuro {

ClientArea::ClientArea(Window* window, ClientEvents* events, QWidget* parent)
    : QWidget(parent), window_(window), events_(events) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Text composed through an input method (a compose key, a Japanese input method) comes as
  // committed text, not as the keys typed to make it.
  setAttribute(Qt::WA_InputMethodEnabled);
}

void PendingRepaint::Add(QObject* context, const QRect& area, std::function<void(const QRect&)> repaint) {
  pending_ += area;
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      context,
      [this, repaint = std::move(repaint)] {
        scheduled_ = false;
        const QRect gathered = pending_.boundingRect();
        pending_ = QRegion();
        repaint(gathered);
      },
      Qt::QueuedConnection);
}

bool BackToLargestSize(QWidget* frame) {
  const QSize largest = frame->size().boundedTo(frame->maximumSize());
  if (largest == frame->size()) return false;
  frame->resize(largest);
  return true;
}

void ResizeScreen(Window* window, QSize size) {
  const QSize bounded = metrics::ClientSize(size.width(), size.height());
  if (window->screen.size() == bounded) return;
  if (bounded.isEmpty()) {
    window->screen = QImage();
    return;
  }
  QImage screen = MappedImage(bounded, true);  // filled whole at once
  if (screen.isNull()) return;                 // no memory for it: the old image stays, and drawing clips to it
  screen.fill(Qt::white);
  if (!window->screen.isNull()) {
    QPainter painter(&screen);
    painter.drawImage(0, 0, window->screen);
  }
  window->screen = std::move(screen);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  window_->Painted();  // a paint covers every area asked for since the last one
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), window_->screen, area);
  // A client area past screen 1's largest size shows white there.
  if (!window_->screen.rect().contains(area)) {
    for (const QRect& outside : QRegion(area) - window_->screen.rect()) painter.fillRect(outside, Qt::white);
  }
}

// Showing the window hands the area its size before the area counts as visible; a resize asked for
// then (SetWinSize in that first SIZE) would only be noted as pending and dropped with the one being
// delivered. So the window hears of a size it got while hidden once the area is shown, when a resize
// reaches the area at once.
void ClientArea::resizeEvent(QResizeEvent* event) {
  ResizeScreen(window_, event->size());
  if (!isVisible()) {
    resizedWhileHidden_ = true;
    return;
  }
  if (events_) events_->Resized(event->size());
}

void ClientArea::showEvent(QShowEvent*) {
  if (!resizedWhileHidden_) return;
  resizedWhileHidden_ = false;
  if (events_) events_->Resized(size());
}

// Without a mouse capture, movement outside the client area is not the window's.
void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (events_ && rect().contains(position)) events_->MouseMoved(position);
}

void ClientArea::Button(Qt::MouseButton button, ButtonAction action) {
  if (!events_) return;
  switch (button) {
    case Qt::LeftButton: events_->MouseButton(MouseButtonEvent(MouseSide::kLeft, action)); break;
    case Qt::RightButton: events_->MouseButton(MouseButtonEvent(MouseSide::kRight, action)); break;
    case Qt::MiddleButton: events_->MouseButton(MouseButtonEvent(MouseSide::kMiddle, action)); break;
    default: break;
  }
}

void ClientArea::mousePressEvent(QMouseEvent* event) { Button(event->button(), ButtonAction::kDown); }
void ClientArea::mouseReleaseEvent(QMouseEvent* event) { Button(event->button(), ButtonAction::kUp); }
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) { Button(event->button(), ButtonAction::kDoubleClick); }

// Keys go to the window that has the focus. A key that a focused control leaves unused comes up
// to its parent, this client area, in Qt; it is no key of the window's and runs nothing.
bool ClientArea::ControlHasFocus() const {
  const QWidget* focused = window()->focusWidget();
  return focused && focused != this && isAncestorOf(focused);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
  if (!events_ || ControlHasFocus()) return;
  events_->Key(true, VirtualKeyCode(*event));
  if (const uint32_t code = CharacterCode(*event)) events_->Character(code);
}

// Each committed character runs CHARDOWN, as a typed one does; text still being composed runs nothing.
void ClientArea::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  const QPointer<ClientArea> alive(this);  // a CHARDOWN section may close the window
  for (const uint32_t code : CharacterCodes(event->commitString())) {
    if (!alive || !events_) return;
    events_->Character(code);
  }
}

void ClientArea::keyReleaseEvent(QKeyEvent* event) {
  if (events_ && !ControlHasFocus() && !event->isAutoRepeat()) events_->Key(false, VirtualKeyCode(*event));
}

void ClientArea::focusInEvent(QFocusEvent*) {
  if (events_) events_->Focus(true);
}
void ClientArea::focusOutEvent(QFocusEvent*) {
  if (events_) events_->Focus(false);
}

}  // namespace rokuro
