// Each request of the engine, carried out with Qt and the other subsystems.
#include "host/qt_host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QUrl>

#include <cstdio>

#include "controls/control_commands.h"
#include "controls/control_lookup.h"
#include "engine/engine_state.h"
#include "engine/failure_line.h"
#include "engine/texts.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "host/closed_frames.h"
#include "host/dialog_box.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "host/runtime.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/terminal_text.h"

namespace rokuro {

QtHost qtHost;

void QtHost::StopTimer(Window* window, TimerId timer) {
  if (timer == kMainTimer) {
    if (MainWindow* frame = MainFrame()) frame->StopTimer();
  } else if (DialogWindow* frame = DialogFrame(); frame && window == dialog.window) {
    frame->StopTimer();
  }
}

void QtHost::CloseOpenFile() { CloseByteFile(); }

void QtHost::RunStarted(Window* window) { host.runWindows.push_back(window); }

void QtHost::RunEnded(Window*) {
  host.runWindows.pop_back();
  FreeClosedFrames();
}

Window* QtHost::InnermostRunWindow() { return host.runWindows.empty() ? nullptr : host.runWindows.back(); }

// `end` closes the open dialog box when there is one, else the main window, without their CLOSE.
void QtHost::EndRequested(Window* window) {
  CloseGuards& guards = host.guards;
  if (guards.main && !guards.dialog) guards.main = false;
  if (guards.dialog) guards.dialog = false;
  PostCloseRequest(window);
}

void QtHost::DropCloseGuard(RunOwner owner) {
  (owner == RunOwner::kMainWindow ? host.guards.main : host.guards.dialog) = false;
}

void QtHost::ShowMessage(Window* window, std::string_view text, std::string_view caption, MessageIcon icon) {
  QWidget* owner = window ? window->frame.data() : nullptr;
  const unsigned iconStyle = icon == MessageIcon::kWarning ? kMbIconExclamation : 0u;
  ShowMessageBox(owner, text, caption, kMbOk | iconStyle);
}

// A close request is posted: it arrives when the running section and its callers have returned.
void QtHost::PostCloseRequest(Window* window) {
  if (!window || !window->frame) return;
  QPointer<QWidget> frame = window->frame;
  QMetaObject::invokeMethod(
      frame.data(),
      [frame] {
        if (frame) frame->close();
      },
      Qt::QueuedConnection);
}

void QtHost::Beep(int32_t) { QApplication::beep(); }

bool QtHost::StartProgram(std::string_view commandLine) { return StartDetachedProgram(commandLine); }

void QtHost::OpenHelp(std::string_view helpFile) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Cp932ToUtf8(helpFile))));
}

// A control's name comes first: a single-line edit box stands for its text; FILE_NAME, when no
// control has that name, for the current file name.
std::string QtHost::ResolveText(Window*, std::string_view text) {
  std::string resolved;
  if (ResolveControlText(text, resolved)) return resolved;
  if (text == "FILE_NAME" && FindControlQuietly(text) < 0) return CurrentFileName();
  return std::string(text);
}

void QtHost::SectionStarted(std::string_view name) {
  if (CurrentRunOptions().trace) std::fprintf(stderr, "run %s\n", ForTerminal(Cp932ToUtf8(name)).c_str());
}

// The failure line, then where the statement stands in the source when the run knows its source.
void QtHost::StatementFailed(uint8_t errorNumber, std::string_view section, std::string_view statement, int32_t at) {
  std::string report = FailureLine(errorNumber, section, statement, engine.errorDetail);
  const RunOptions& options = CurrentRunOptions();
  if (options.sourceLocation) report += "\n  at " + options.sourceLocation(at);
  NoteFailure(errorNumber, report);
}

// The box keeps its one text, caption and button; the failure line is behind its details button.
void QtHost::ShowFailure(Window* window) {
  QWidget* owner = window ? window->frame.data() : nullptr;
  ShowMessageBox(owner, texts::kProgramError, texts::kErrorCaption, kMbOk, LatestFailureReport());
}

}  // namespace rokuro
