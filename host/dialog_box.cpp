// A dialog box differs from the main window in its sections (prefixed by its name), its timer (2),
// its close guard, and in leaving the main window's WIN_ and MOUSE_ values alone.
#include "host/dialog_box.h"

#include <QCloseEvent>

#include <algorithm>
#include <memory>

#include "controls/control_creation.h"
#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/event_names.h"
#include "engine/executor.h"
#include "graphics/colours.h"
#include "graphics/screens.h"
#include "controls/control_table.h"
#include "host/closed_frames.h"
#include "host/create_commands.h"
#include "host/create_pass.h"
#include "host/event_dispatch.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "host/window_commands.h"
#include "platform/metrics.h"
#include "platform/qt_text.h"

namespace rokuro {

DialogState dialog;

namespace {

inline constexpr size_t kDialogNameLimit = 255;

// A negative period gives no timer, like 0.
void DialogSetTimer(Call& call) { call.Ints(0, 0, &dialog.timerPeriod); }

// Colours outside -1..16 give white here, without an error.
void DialogSetWinColor(Call& call) {
  int32_t colour = 0;
  call.Ints(0, 0, &colour);
  dialog.background = IsWinColor(colour) ? WinColorBackground(colour) : QColor(Qt::white);
}

void DialogSetWinSize(Call& call) {
  int32_t size[2] = {};
  call.Ints(0, 1, size);
  const QSize outer = metrics::OuterFromClient(size[0], size[1]);
  dialog.outerWidth = outer.width();
  dialog.outerHeight = outer.height();
}

void DialogSetWinPos(Call& call) {
  int32_t values[3] = {};
  call.Ints(0, 2, values);
  const QPoint position = metrics::WindowPosition(values[0], values[1]);
  dialog.left = position.x();
  dialog.top = position.y();
  dialog.topmost = values[2] == 1;
}

void DialogSetCaption(Call& call) { dialog.caption = CutText(call.Text(0), kCaptionLimit); }

// A closed dialog's window is freed once its frame is gone and no run on the stack holds it.
void ForgetClosedDialogWindows() {
  std::erase_if(host.dialogWindows, [](const std::unique_ptr<Window>& window) {
    const bool held = std::ranges::find(host.runWindows, window.get()) != host.runWindows.end();
    return !window->frame && window.get() != dialog.window && !held;
  });
}

// DlgBox("name"): does nothing while a dialog is open. A failure in the dialog's CREATE leaves the
// error number for the calling section to report.
void DlgBox(Call& call) {
  Window* const window = call.window;
  if (host.guards.dialog) return;
  // A dialog whose close was asked for (by `end` or an error) but has not arrived yet is destroyed
  // now, as that close would destroy it: its controls leave the end of the table before the next
  // dialog's come, however fast the next DlgBox follows.
  if (DialogWindow* closing = DialogFrame()) closing->Destroy();
  const std::string name = CutText(call.ResolvedText(0), kDialogNameLimit);
  dialog = DialogState{};
  dialog.name = name;
  dialog.left = engine.system.winL + 50;
  dialog.top = engine.system.winT + 50;
  dialog.firstControl = controls.count;
  host.guards.dialog = true;

  const std::string create = name + std::string(events::kCreate);
  const Position section = FindSection(create);
  if (engine.errorNumber == kErrSectionNotFound) {
    SetError(kNoError);
  } else {
    RunCreatePass(section, dialogCreateCommands, create);
  }
  if (ErrorPending()) return;

  ForgetClosedDialogWindows();
  host.dialogWindows.push_back(std::make_unique<Window>());
  Window* dialogWindow = host.dialogWindows.back().get();
  dialogWindow->dialog = true;
  dialogWindow->background = dialog.background;
  dialog.window = dialogWindow;
  // A dialog's section gets here only once its own dialog is closing: the main window owns the next.
  QWidget* owner = window && !window->dialog && window->frame ? window->frame.data() : nullptr;
  if (!owner && host.main) owner = host.main->frame.data();
  auto* frame = new DialogWindow(dialogWindow, owner);
  frame->Show();
}

const CommandRow kDialogCommands[] = {
    {"SetTimer", DialogSetTimer, kDialogCreate, {1, 1}, "n"},
    {"SetWinColor", DialogSetWinColor, kDialogCreate, {1, 1}, "n"},
    {"SetWinSize", DialogSetWinSize, kDialogCreate, {2, 2}, "nn"},
    {"SetWinPos", DialogSetWinPos, kDialogCreate, {3, 3}, "nnn"},
    {"SetCaption", DialogSetCaption, kDialogCreate, {1, 1}, "r"},
    {"CreateControl", CreateControl, kDialogCreate, {7, 7}, "ntCnnnn"},
    {"DlgBox", DlgBox, kRunTime, {1, 1}, "d"},
};

}  // namespace

DialogWindow* DialogFrame() {
  return dialog.window ? dynamic_cast<DialogWindow*>(dialog.window->frame.data()) : nullptr;
}

namespace {

Qt::WindowFlags DialogFlags() {
  Qt::WindowFlags flags =
      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialog.topmost) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

DialogWindow::DialogWindow(Window* window, QWidget* owner)
    : ScriptWindow(window, owner, DialogFlags()), firstControl_(dialog.firstControl) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(ToQString(dialog.caption));
  const QSize size = FrameSizeFromOuter(dialog.outerWidth, dialog.outerHeight, true, false);
  setFixedSize(size);
  client_->setGeometry(QRect(QPoint(0, 0), size));
  ResizeScreen(window, size);
  move(dialog.left, dialog.top);

  dialog.commandReady = false;
  StartTimer(dialog.timerPeriod);
  CreateControls(window, firstControl_);
  dialog.commandReady = true;
  Run(events::kInit);
}

void DialogWindow::Show() {
  if (destroyed_) return;  // its INIT closed it
  showing_ = true;
  show();
  showing_ = false;
  if (destroyed_) hide();
}

bool DialogWindow::RunsSections() const { return !destroyed_ && dialog.window == window_; }

void DialogWindow::RunEvent(std::string_view event) { RunDialogSection(window_, dialog.name, event); }

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (!destroyed_ && host.guards.dialog) {
    Run(events::kClose);
    if (host.guards.dialog && !destroyed_) {
      event->ignore();
      return;
    }
  }
  Destroy();
  // Accepted, Qt would hide it at once, also half-way through Show.
  if (showing_) {
    event->ignore();
  } else {
    event->accept();
  }
}

// Only the current dialog is ever open (DlgBox destroys a closing one before it opens the next), so
// its controls are the last of the table. The frame is freed from the event loop once no run is on
// the stack (FreeClosedFrames); the Window stays until the frame is gone (ForgetClosedDialogWindows).
void DialogWindow::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  const QRect covered = frameGeometry();
  if (dialog.window == window_) {
    host.guards.dialog = false;
    dialog.timerPeriod = 0;
    dialog.window = nullptr;
  }
  StopTimer();
  CloseBoxesOwnedBy(this);
  LeaveControlsToTheirFrames(firstControl_);
  ReleaseControls(firstControl_);
  window_->screen = QImage();
  if (!showing_) hide();
  FreeClosedFrames();
  if (MainWindow* main = MainFrame(); main && host.main && host.main->client && !host.destroyed) {
    const QPoint origin = host.main->client->mapToGlobal(QPoint(0, 0));
    main->ScheduleRepaint(covered.translated(-origin));
  }
}

// The dialog goes without its CLOSE section, before the main window.
void CloseDialogForShutdown() {
  if (DialogWindow* frame = DialogFrame()) frame->Destroy();
}

std::span<const CommandRow> DialogCommands() { return kDialogCommands; }

}  // namespace rokuro
