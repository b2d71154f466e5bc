// Runs the whole run-time in-process on the offscreen platform: start it with a script, deliver
// events, read variables, answer message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "controls/control_table.h"
#include "host/event_dispatch.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "host/runtime.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace rokuro::testing {

// Each test gets fresh `boxes` and `boxDetails`, but the run-time itself lives in the shared
// `host`, `engine` and `variables` globals, which the static helpers below read.
class RuntimeTest : public ::testing::Test {
 protected:
  std::vector<std::string> boxes;   // "caption|text" of every message box, answered at once
  std::vector<QString> boxDetails;  // the details of each of them

  void SetUp() override {
    // Every box is recorded and answered with kIdOk without showing, so a script that waits on a
    // box goes on at once.
    SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
      boxes.push_back(FromQString(request.caption) + "|" + FromQString(request.text));
      boxDetails.push_back(request.details);
      return static_cast<int>(kIdOk);
    });
  }

  void TearDown() override {
    // Only a window still open is shut down; tests that call ShutDown themselves, or whose window
    // was destroyed, skip it.
    if (host.main && !host.destroyed) ShutDown();
    Settle();
    // The answerer is cleared only after Settle, so a box raised during shutdown is still
    // recorded.
    SetMessageBoxAnswerer(nullptr);
  }

  // Starts the run-time and lets the window show, size, move and paint.
  bool Start(const std::string& script, const std::string& commandLine = "rokuro", RunOptions options = {}) {
    const bool started = StartRuntime(script, commandLine, std::move(options));
    // Settle runs even when start-up fails, so the failure's boxes and deleted objects are handled
    // before the caller checks them.
    Settle();
    return started;
  }

  static void Settle() {
    // Each of the five rounds handles posted events, then deletes objects scheduled with
    // deleteLater, which processEvents alone leaves queued; work posted by one round is handled in
    // a later one.
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  static double Var(std::string_view name) {
    const int v = variables.Find(name);
    EXPECT_GE(v, 0) << "no variable " << name;
    // Element (0,0) is the plain variable's value; -12345 lets the test go on after the failed
    // expectation.
    return v < 0 ? -12345 : *variables.Element(v, 0, 0);
  }
  static bool HasVar(std::string_view name) { return variables.Find(name) >= 0; }

  static QWidget* Client() { return host.main ? host.main->client.data() : nullptr; }
  static QWidget* Frame() { return host.main ? host.main->frame.data() : nullptr; }
  static bool WindowOpen() { return host.main && !host.destroyed; }

  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    QWidget* client = Client();
    // A release holds no buttons; a press or move holds the given one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), client->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once, outside the queue; the Settle after it handles whatever the
    // handler posted.
    QApplication::sendEvent(client, &event);
    Settle();
  }
  static void Key(QEvent::Type type, int key, const QString& text = {}) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(Client(), &event);
    Settle();
  }
  static void RequestClose() {
    Frame()->close();
    Settle();
  }
};

}  // namespace rokuro::testing
