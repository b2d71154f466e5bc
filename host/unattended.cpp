// Timers that work through nested modal loops too.
#include "host/unattended.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/engine_state.h"
#include "host/host_state.h"
#include "host/runtime.h"
#include "sound/sound_state.h"

namespace rokuro {

namespace {

constexpr int64_t kBlockedGrace = 1000;  // ms past the third deadline before the watch steps in

void AnswerOpenBoxes() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->defaultButton()) {
      box->defaultButton()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      break;
    }
    if (QApplication::activeModalWidget() == modal) break;  // it did not close: leave it
  }
}

void AskToClose() {
  AnswerOpenBoxes();
  if (host.main && host.main->frame && !host.destroyed) engine.host->PostCloseRequest(host.main.get());
}

}  // namespace

int ExitStatus() { return RunFailure() == 0 ? 0 : 1; }

void EndNow() {
  SaveScreenshot();
  FinishRuntime();
  std::fflush(nullptr);
  std::_Exit(ExitStatus());
}

void StartUnattendedQuit(int ms) {
  QTimer::singleShot(ms, qApp, AskToClose);
  QTimer::singleShot(2 * ms, qApp, AskToClose);
  QTimer::singleShot(3 * ms, qApp, EndNow);
  // Something that blocks the one thread (a sound played to its end) keeps the timers from firing;
  // this watch still ends the process, a moment after the third deadline.
  std::thread([ms] {
    // A sound played to its end stops waiting at the second deadline, so the timers can answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * static_cast<int64_t>(ms)));
    sound.abortWaits = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int64_t>(ms) + kBlockedGrace));
    FinishRuntime();
    std::fflush(nullptr);
    std::_Exit(ExitStatus());
  }).detach();
}

int QuitAfterFromEnvironment() {
  const char* text = std::getenv("ROKURO_QUIT_AFTER");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  if (*end != '\0' || ms <= 0 || ms > std::numeric_limits<int>::max() / 3) {
    std::fprintf(stderr, "ROKURO_QUIT_AFTER is no number of milliseconds above 0, and is ignored: %s\n", text);
    return 0;
  }
  return static_cast<int>(ms);
}

}  // namespace rokuro
