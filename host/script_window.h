// A window whose events run script sections: the main window and the dialog box are both one.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string_view>

#include "host/client_area.h"
#include "host/section_timer.h"
#include "host/waiting_event.h"
#include "platform/window.h"

namespace rokuro {

// The frame with its client area, its timer and its pending repaint, and the routing of every event
// to the window's section of the event's name. The main window adds its menus, scroll bars, region
// and close guard; a dialog box its prefixed sections and its own end.
class ScriptWindow : public QWidget, public ClientEvents {
 public:
  ~ScriptWindow() override { client_->Detach(); }

  void StopTimer() { timer_.Stop(); }
  // Repaint requests gather until the event loop is free; then the area is erased with the window's
  // background and PAINT runs once.
  void ScheduleRepaint(const QRect& area);
  // Asks once for the frame to be deleted from the event loop (FreeClosedFrames decides when).
  void Free() {
    if (!freeAsked_) deleteLater();
    freeAsked_ = true;
  }

  // ClientEvents: a failed run's error number holds MOUSEMOVE back, as it holds TIMER.
  void MouseMoved(QPoint position) override;
  void MouseButton(std::string_view section) override;
  void Key(bool pressed, uint32_t virtualKey) override;
  void Character(uint32_t code) override;
  void Focus(bool gained) override;
  void Resized(QSize size) override;

 protected:
  // Makes the frame and its client area and takes `window`'s place as its frame.
  ScriptWindow(Window* window, QWidget* owner, Qt::WindowFlags flags);

  // A period of 0 or less gives no timer.
  void StartTimer(int32_t milliseconds);
  // Runs the window's section of `event` while the window still runs sections.
  void Run(std::string_view event) {
    if (RunsSections()) RunEvent(event);
  }
  // False once the window is gone for the script (destroyed, or a dialog that another has replaced).
  virtual bool RunsSections() const = 0;
  // Runs the section that `event` names for this window.
  virtual void RunEvent(std::string_view event) = 0;
  // What the script sees of the event before its section runs; a dialog leaves the main window's
  // MOUSE_ and WIN_ values alone.
  virtual void NoteMouse(QPoint) {}
  virtual void NoteClientSize(QSize) {}
  virtual void NoteClientPosition(QPoint) {}
  // Places the client area and whatever else the frame holds.
  virtual void LayoutChildren() = 0;

  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

  Window* const window_;
  ClientArea* const client_;

 private:
  // Runs MOVE for the frame's position, now or once the stack of runs allows.
  void Moved();

  SectionTimer timer_;
  PendingRepaint repaint_;
  WaitingEvent waitingSize_, waitingMove_;
  bool movedWhileHidden_ = false;
  bool shownOnce_ = false;
  bool freeAsked_ = false;
};

}  // namespace rokuro
