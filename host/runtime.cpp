// Start-up: defaults, the current file name, the loader, the CREATE pass, the size adjustment and the
// main window. Shutdown: everything the window held is released and the event loop ends.
#include "host/runtime.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "controls/control_creation.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/event_names.h"
#include "engine/texts.h"
#include "engine/variable_store.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "graphics/screens.h"
#include "controls/control_table.h"
#include "host/closed_frames.h"
#include "host/create_pass.h"
#include "host/dialog_box.h"
#include "host/display.h"
#include "host/event_dispatch.h"
#include "host/host_state.h"
#include "host/lifecycle.h"
#include "host/main_window.h"
#include "host/qt_host.h"
#include "host/unattended.h"
#include "host/window_commands.h"
#include "platform/message_box.h"
#include "platform/fonts.h"
#include "platform/metrics.h"
#include "platform/terminal_text.h"
#include "platform/translations.h"

namespace rokuro {

namespace {

struct RuntimeState {
  RunOptions options;
  bool reported = false;     // the final reports are printed once
  std::string latestReport;  // the failure line of the latest failing statement
};
RuntimeState runtime;
// The error number of the first failing statement; the unattended watch reads it from its thread.
std::atomic<uint8_t> firstFailure = 0;

// The command line without its double quotes, and without one blank that then ends it.
std::string FileNameFromCommandLine(std::string commandLine) {
  std::erase(commandLine, '"');
  if (!commandLine.empty() && commandLine.back() == ' ') commandLine.pop_back();
  return CutText(commandLine, kCurrentFileNameLimit);
}

void SetDefaults(std::string scriptText, const std::string& commandLine) {
  host.main.reset();
  // Runs still on the stack keep their windows listed, whatever script comes next.
  std::vector<Window*> runWindows = std::move(host.runWindows);
  host = HostState{};
  host.runWindows = std::move(runWindows);
  ResetEngine(std::move(scriptText), &qtHost);
  ResetSubsystems();
  controls.notify = [](int index, int code) { OnCommand(kFirstControlId + index, code); };
  controls.scrolled = OnControlScrolled;
  const QSize screen = metrics::ScreenSize();
  engine.system.scrX = screen.width();
  engine.system.scrY = screen.height();
  engine.system.winX = screen.width() - 80;
  engine.system.winY = screen.height() - 80;
  engine.system.winL = 40;
  engine.system.winT = 40;
  SetCurrentFileName(FileNameFromCommandLine(commandLine));
  RegisterAllCommands();
}

// The allowances of menu, caption and scroll bars, as the window's outer size counts them.
void AdjustWindowSize() {
  if (host.menuCount > 0) engine.system.winY += metrics::MenuAllowance();
  if (!MainWindowHasCaption()) engine.system.winY -= metrics::kCaptionAllowance;
  if (host.scrollRangeH != 0) engine.system.winY += metrics::HorizontalScrollHeight();
  if (host.scrollRangeV != 0) engine.system.winX += metrics::VerticalScrollWidth();
}

// A box or dialog that closed over the windows: each repaints the part it covered.
void RepaintCovered(const QRect& coveredOnScreen) {
  if (host.destroyed) return;
  if (MainWindow* frame = MainFrame(); frame && host.main->client) {
    frame->ScheduleRepaint(coveredOnScreen.translated(-host.main->client->mapToGlobal(QPoint(0, 0))));
  }
  if (DialogWindow* frame = DialogFrame(); frame && dialog.window->client) {
    frame->ScheduleRepaint(coveredOnScreen.translated(-dialog.window->client->mapToGlobal(QPoint(0, 0))));
  }
}

}  // namespace

const RunOptions& CurrentRunOptions() { return runtime.options; }

void NoteFailure(uint8_t errorNumber, const std::string& report) {
  uint8_t none = 0;
  firstFailure.compare_exchange_strong(none, errorNumber);
  runtime.latestReport = report;
  std::fputs(ForTerminal(report + "\n").c_str(), stderr);
  std::fflush(stderr);
}

const std::string& LatestFailureReport() { return runtime.latestReport; }

uint8_t NotedFailure() { return firstFailure.load(); }

uint8_t RunFailure() {
  const uint8_t first = firstFailure.load();
  return first != 0 ? first : engine.errorNumber;
}

bool StartRuntime(std::string scriptText, std::string commandLine, RunOptions runOptions) {
  runtime = RuntimeState{};
  runtime.options = std::move(runOptions);
  firstFailure = 0;
  if (runtime.options.quitAfterMs <= 0) runtime.options.quitAfterMs = QuitAfterFromEnvironment();
  // Before anything can open a box: the start-up failure and INIT's error box are answered too.
  if (runtime.options.quitAfterMs > 0) StartUnattendedQuit(runtime.options.quitAfterMs, runtime.options.dumpVars);
  SetDefaults(std::move(scriptText), commandLine);
  const Position create = FindSection(events::kCreate);
  if (engine.errorNumber == kErrSectionNotFound) {
    SetError(kNoError);
  } else {
    RunCreatePass(create, createCommands, events::kCreate);
  }
  if (ErrorPending()) {
    ReleaseSubsystems();
    ShowMessageBox(nullptr, texts::kProgramError, texts::kErrorCaption, kMbOk, runtime.latestReport);
    return false;
  }
  AdjustWindowSize();
  SetModalClosedHook(RepaintCovered);
  host.main = std::make_unique<Window>();
  auto* frame = new MainWindow(host.main.get());
  if (!host.destroyed) frame->show();  // INIT may have ended the program already, inside a box
  if (!host.destroyed && runtime.options.windowShown) runtime.options.windowShown();
  return true;
}

// The client area as a person sees it: screen 1 with every control drawn over it, without the menu
// bar or the frame.
void SaveScreenshot() {
  const std::string& path = runtime.options.screenshotPath;
  if (path.empty() || !host.main || !host.main->client || host.destroyed) return;
  if (!host.main->client->grab().save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "cannot write the screenshot %s\n", path.c_str());
  }
}

void ShutDown() {
  if (host.destroyed) return;
  SaveScreenshot();
  CloseDialogForShutdown();
  host.destroyed = true;
  if (MainWindow* frame = MainFrame()) {
    frame->StopTimer();
    CloseBoxesOwnedBy(frame);
    frame->hide();  // its focus leaves now, while the window is whole; no section runs for it
  }
  host.timerPeriod = 0;
  LeaveControlsToTheirFrames(0);
  ReleaseSubsystems();
  FreeClosedFrames();
  QCoreApplication::exit(0);
}

int RunScriptApplication(const char* argv0, std::string scriptText, std::string commandLine, RunOptions options) {
  int argc = 1;
  std::string name = argv0;
  char* argv[] = {name.data(), nullptr};
  const std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
  InstallFontSubstitutions();
  InstallQtTranslations();
  if (StartRuntime(std::move(scriptText), std::move(commandLine), std::move(options))) RunEventLoop();
  if (ClaimRunEnd()) FinishRuntime();
  return RunFailure();
}

// ShutDown asks every running loop to end, but a loop that starts later knows nothing of it: when
// the window went inside a box's loop during INIT, the program's loop must not start at all.
void RunEventLoop() {
  if (!host.destroyed) {
    QApplication::exec();
  } else {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the frame, freed with no loop
  }
}

// Variables in creation order, then the error number, for script authors' unattended runs.
void FinishRuntime() {
  if (!runtime.options.dumpVars || runtime.reported) return;
  runtime.reported = true;
  for (int v = 0; v < variables.Count(); ++v) {
    const std::string_view name = variables.Name(v);
    const uint32_t rows = variables.Rows(v), columns = variables.Columns(v);
    const bool plain = rows == 1 && columns == 1;
    for (uint32_t r = 0; r < rows; ++r) {
      for (uint32_t c = 0; c < columns; ++c) {
        const double value = *variables.Element(v, r, c);
        if (plain) {
          std::printf("%.*s=%.9g\n", static_cast<int>(name.size()), name.data(), value);
        } else {
          std::printf("%.*s(%u,%u)=%.9g\n", static_cast<int>(name.size()), name.data(), r, c, value);
        }
      }
    }
  }
  std::printf("error=%d\n", RunFailure());
  std::fflush(stdout);
}

}  // namespace rokuro
