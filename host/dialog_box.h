// Dialog boxes: DlgBox opens one modeless window described by the sections named after it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/command_table.h"
#include "host/script_window.h"
#include "platform/window.h"

namespace rokuro {

// The state of the dialog box, reset by every DlgBox that opens one.
struct DialogState {
  std::string name;  // the dialog's sections are this name followed by the event name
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

class DialogWindow : public ScriptWindow {
 public:
  DialogWindow(Window* window, QWidget* owner);

  // The dialog's destruction, once: its timer, its open boxes, its controls and its screen go, and
  // the frame is freed from the event loop once no run is on the stack (FreeClosedFrames). It releases only what this
  // dialog made, whichever dialog is current by then.
  void Destroy();
  bool Destroyed() const { return destroyed_; }
  // Shows the new dialog. Showing runs its MOVE and SIZE, which may close it; it is hidden once the
  // showing is over, since hiding it half-way through would leave it shown.
  void Show();

 protected:
  // A dialog's sections are its name followed by the event's; only the current dialog runs them.
  bool RunsSections() const override;
  void RunEvent(std::string_view event) override;
  // The client area fills the frame at every size SetWinSize gives it.
  void LayoutChildren() override { client_->setGeometry(rect()); }
  void closeEvent(QCloseEvent* event) override;

 private:
  int firstControl_;  // this dialog's controls are the records from here to the end of the table
  bool destroyed_ = false;
  bool showing_ = false;
};

// DlgBox at run time and the commands of a dialog's CREATE section.
std::span<const CommandRow> DialogCommands();
// Destroys the open dialog box, if any, with its clean-up (the main window is going).
void CloseDialogForShutdown();
DialogWindow* DialogFrame();

}  // namespace rokuro
