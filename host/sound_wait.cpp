// An event filter on the application for the time of a wait. It sees each event before any window
// does: input and window changes are taken out and kept (a copy, posted again later), timer ticks
// are dropped (their timers tick again), and the rest goes through: painting, and queued calls, among
// them a repaint the window system asked for, whose PAINT section may run.
#include "host/sound_wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace rokuro {

namespace {

class WaitFilter : public QObject {
 public:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  std::vector<Held> held;
  std::vector<QPointer<QWidget>> closing;  // windows whose close was asked for

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
        if (QWidget* window = WindowOf(receiver); window && !Closing(window)) closing.emplace_back(window);
        event->ignore();
        return true;
      case QEvent::Timer: return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::FocusIn:
      case QEvent::FocusOut: held.push_back({receiver, std::unique_ptr<QEvent>(event->clone())}); return true;
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
      case QEvent::ContextMenu:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease: return true;  // of the moment only: stale once the wait is over
      default: return false;
    }
  }

 private:
  // The widget window an event was sent to, whether to the widget or to its window-system window.
  static QWidget* WindowOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return widget;
      }
    }
    return nullptr;
  }
  bool Closing(QWidget* window) const {
    for (const QPointer<QWidget>& known : closing) {
      if (known == window) return true;
    }
    return false;
  }
};

std::unique_ptr<WaitFilter> filter;  // while a wait lasts

}  // namespace

bool TakeEventsWhileWaiting() {
  if (!qApp) return false;
  if (!filter) {
    filter = std::make_unique<WaitFilter>();
    qApp->installEventFilter(filter.get());
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !filter->closing.empty();
}

void DeliverEventsHeldWhileWaiting() {
  if (!filter) return;
  const std::unique_ptr<WaitFilter> ended = std::move(filter);
  qApp->removeEventFilter(ended.get());
  for (WaitFilter::Held& held : ended->held) {
    if (held.receiver) QCoreApplication::postEvent(held.receiver.data(), held.event.release());
  }
  for (const QPointer<QWidget>& window : ended->closing) {
    if (window) {
      QMetaObject::invokeMethod(
          window.data(),
          [window] {
            if (window) window->close();
          },
          Qt::QueuedConnection);
    }
  }
}

}  // namespace rokuro
