// Dialog boxes: DlgBox opens one modeless window described by the sections named after it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/command_table.h"
#include "host/client_area.h"
#include "host/section_timer.h"
#include "host/waiting_event.h"
#include "platform/window.h"

namespace rokuro {

// The state of the dialog box, reset by every DlgBox that opens one.
struct DialogState {
  std::string name;      // the dialog's sections are this name followed by the event name
  int32_t outerWidth = 300, outerHeight = 400;
  int32_t left = 0, top = 0;
  bool topmost = false;
  std::string caption = "\x83\x5f\x83\x43\x83\x41\x83\x8d\x83\x4f";  // "ダイアログ"
  std::optional<QColor> background = QColor(Qt::white);
  int32_t timerPeriod = 0;
  int firstControl = 0;
  bool commandReady = false;
  Window* window = nullptr;  // from DlgBox until the dialog's frame is destroyed
};

extern DialogState dialog;
// The commands of a dialog's CREATE section.

class DialogWindow : public QWidget, public ClientEvents {
 public:
  DialogWindow(Window* window, QWidget* owner);
  ~DialogWindow() override { client_->Detach(); }

  void StopTimer();
  void ScheduleRepaint(const QRect& area);
  // The dialog's destruction, once: its timer, its open boxes, its controls and its screen go, and
  // the frame is freed from the event loop once no run is on the stack (FreeClosedFrames). It releases only what this dialog made, whichever dialog
  // is current by then.
  void Destroy();
  bool Destroyed() const { return destroyed_; }
  // Shows the new dialog. Showing runs its MOVE and SIZE, which may close it; it is hidden once the
  // showing is over, since hiding it half-way through would leave it shown.
  void Show();
  // Asks once for the frame to be deleted from the event loop (FreeClosedFrames decides when).
  void Free() {
    if (!freeAsked_) deleteLater();
    freeAsked_ = true;
  }

  void MouseMoved(QPoint position) override;
  void MouseButton(std::string_view section) override;
  void Key(bool pressed, uint32_t virtualKey) override;
  void Character(uint32_t code) override;
  void Focus(bool gained) override;
  void Resized(QSize size) override;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Run(std::string_view event);

  Window* window_;
  int firstControl_;  // this dialog's controls are the records from here to the end of the table
  ClientArea* client_;
  SectionTimer timer_;
  PendingRepaint repaint_;
  WaitingEvent waitingSize_, waitingMove_;
  bool shownOnce_ = false;
  bool destroyed_ = false;
  bool freeAsked_ = false;
  bool showing_ = false;
};

// DlgBox at run time and the commands of a dialog's CREATE section.
std::span<const CommandRow> DialogCommands();
// Destroys the open dialog box, if any, with its clean-up (the main window is going).
void CloseDialogForShutdown();
DialogWindow* DialogFrame();

}  // namespace rokuro
