// Events of a script window become runs of its sections; values such as KEY are set before the run.
#include "host/script_window.h"

#include <QWindowStateChangeEvent>

#include "engine/engine_state.h"
#include "engine/event_names.h"
#include "graphics/screens.h"

namespace rokuro {

ScriptWindow::ScriptWindow(Window* window, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), window_(window), client_(new ClientArea(window, this, this)), timer_([this] {
        if (!ErrorPending()) Run(events::kTimer);
      }) {
  window->frame = this;
  window->client = client_;
}

void ScriptWindow::StartTimer(int32_t milliseconds) {
  if (milliseconds > 0) timer_.Start(milliseconds);
}

void ScriptWindow::ScheduleRepaint(const QRect& area) {
  repaint_.Add(this, area, [this](const QRect& gathered) {
    if (!RunsSections()) return;
    EraseForRepaint(window_, gathered.intersected(window_->screen.rect()));
    RunEvent(events::kPaint);
  });
}

void ScriptWindow::MouseMoved(QPoint position) {
  if (ErrorPending()) return;
  NoteMouse(position);
  Run(events::kMouseMove);
}

void ScriptWindow::MouseButton(std::string_view section) { Run(section); }

void ScriptWindow::Key(bool pressed, uint32_t virtualKey) {
  engine.system.key = virtualKey;
  Run(pressed ? events::kKeyDown : events::kKeyUp);
}

// A typed character and each character an input method commits alike.
void ScriptWindow::Character(uint32_t code) {
  engine.system.asc = code;
  Run(events::kCharDown);
}

void ScriptWindow::Focus(bool gained) {
  Run(gained ? events::kSetFocus : events::kKillFocus);
  if (gained && RunsSections()) client_->setFocus();
}

// Every resize repaints the whole client area.
void ScriptWindow::Resized(QSize) {
  waitingSize_.Handle(this, [this] {
    NoteClientSize(client_->size());
    Run(events::kSize);
    ScheduleRepaint(client_->rect());
  });
}

// Showing the window hands the frame its position before the frame counts as visible; a move asked
// for then (SetWinPos in that first MOVE) would only be noted as pending and dropped with the one
// being delivered. So MOVE runs for such a position once the frame is shown, as the client area
// does with SIZE.
void ScriptWindow::moveEvent(QMoveEvent*) {
  if (!isVisible()) {
    movedWhileHidden_ = true;
    return;
  }
  Moved();
}

void ScriptWindow::Moved() {
  waitingMove_.Handle(this, [this] {
    NoteClientPosition(client_->mapToGlobal(QPoint(0, 0)));
    Run(events::kMove);
  });
}

void ScriptWindow::resizeEvent(QResizeEvent*) {
  if (!BackToLargestSize(this)) LayoutChildren();
}

void ScriptWindow::showEvent(QShowEvent*) {
  if (movedWhileHidden_) {
    movedWhileHidden_ = false;
    Moved();
  }
  if (shownOnce_) return;
  shownOnce_ = true;
  client_->setFocus();
  ScheduleRepaint(client_->rect());
}

// A window brought back from its minimised state repaints its client area.
void ScriptWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
      ScheduleRepaint(client_->rect());
    }
  }
  QWidget::changeEvent(event);
}

}  // namespace rokuro
