// Timers that work through nested modal loops too.
#include "host/unattended.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

#include "engine/engine_state.h"
#include "host/host_state.h"
#include "host/runtime.h"

namespace rokuro {

namespace {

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

void StartUnattendedQuit(int ms) {
  QTimer::singleShot(ms, qApp, AskToClose);
  QTimer::singleShot(2 * ms, qApp, AskToClose);
  QTimer::singleShot(3 * ms, qApp, [] {
    FinishRuntime();
    std::fflush(nullptr);
    std::_Exit(0);
  });
}

}  // namespace rokuro
