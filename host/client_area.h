// The client area of a run-time window: shows screen 1 and turns input into events.
#pragma once

#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/event_names.h"
#include "platform/window.h"

namespace rokuro {

// What a window does with the input of its client area (the main window and dialog boxes differ).
class ClientEvents {
 public:
  virtual ~ClientEvents() = default;
  virtual void MouseMoved(QPoint position) = 0;
  virtual void MouseButton(std::string_view section) = 0;
  virtual void Key(bool pressed, uint32_t virtualKey) = 0;
  virtual void Character(uint32_t code) = 0;
  virtual void Focus(bool gained) = 0;
  virtual void Resized(QSize size) = 0;
};

class ClientArea : public QWidget {
 public:
  ClientArea(Window* window, ClientEvents* events, QWidget* parent);
  // The window that takes the events is going: nothing more reaches it.
  void Detach() { events_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Button(Qt::MouseButton button, ButtonAction action);
  bool ControlHasFocus() const;

  Window* window_;
  ClientEvents* events_;
  bool resizedWhileHidden_ = false;
};

// Repaint requests gather until the event loop is free again, as the window system's paint messages
// do; then `repaint` runs once for everything asked for meanwhile.
class PendingRepaint {
 public:
  void Add(QObject* context, const QRect& area, std::function<void(const QRect&)> repaint);

 private:
  QRegion pending_;
  bool scheduled_ = false;
};

// Without a window manager the window system gives a window any size a client asks of it, past the
// largest the window takes; the frame then goes back to its largest size. True when it did.
bool BackToLargestSize(QWidget* frame);

// Screen 1 follows the client's size up to metrics::kMaxClientSide each way; beyond it the image
// keeps its largest size and drawing clips. What it held stays where it was, new parts are white.
void ResizeScreen(Window* window, QSize size);

}  // namespace rokuro
