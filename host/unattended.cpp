// Timers that work through nested modal loops too, and a watch thread for a thread that never
// returns to its loop. The watch touches nothing of the GUI thread but two atomics.
#include "host/unattended.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>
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

struct UnattendedState {
  std::atomic<bool> watching = false;  // an unattended run has started its watch
  std::atomic<bool> endClaimed = false;
};
UnattendedState unattended;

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
  if (host.main && host.main->frame && !host.destroyed) engine.services->PostCloseRequest(host.main.get());
}

int StatusOf(uint8_t failure) { return failure == 0 ? 0 : 1; }

// The third deadline, on the GUI thread.
void EndNow() {
  if (!ClaimRunEnd()) return;
  SaveScreenshot();
  FinishRuntime();
  std::fflush(nullptr);
  std::_Exit(StatusOf(RunFailure()));
}

// The watch, on its own thread: it reads and writes atomics only.
void Watch(int64_t ms, bool dumpVars) {
  // A sound played to its end stops waiting at the second deadline, so the timers can answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * ms));
  sound.abortWaits = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms + kBlockedGrace));
  if (!ClaimRunEnd()) return;  // the GUI thread is ending the run itself
  std::fprintf(stderr, "the script was still running at the last deadline: ended%s\n",
               dumpVars ? " without the dump of variables" : "");
  std::fflush(stderr);
  std::_Exit(StatusOf(NotedFailure()));
}

}  // namespace

bool ClaimRunEnd() { return !unattended.watching || !unattended.endClaimed.exchange(true); }

void StartUnattendedQuit(int ms, bool dumpVars) {
  unattended.endClaimed = false;
  unattended.watching = true;
  QTimer::singleShot(ms, qApp, AskToClose);
  QTimer::singleShot(2 * ms, qApp, AskToClose);
  QTimer::singleShot(3 * ms, qApp, EndNow);
  std::thread(Watch, static_cast<int64_t>(ms), dumpVars).detach();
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
