// A window with a client area, control records appended by hand, and the control commands run as
// scripts run them: by name from the run-time command table, with argument strings.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/control_commands.h"
#include "controls/control_creation.h"
#include "controls/control_lookup.h"
#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "controls/control_table.h"
#include "platform/window.h"
#include "platform/message_box.h"

namespace rokuro::testing {

inline constexpr std::string_view kCurrentFileName = "/tmp/current.dat";

// Text resolution as the host does it.
class ControlsHost : public QuietHost {
 public:
  std::string ResolveText(Window*, std::string_view text) override {
    std::string resolved;
    if (ResolveControlText(text, resolved)) return resolved;
    return text == "FILE_NAME" ? std::string(kCurrentFileName) : std::string(text);
  }
  void ShowMessage(Window*, std::string_view text, std::string_view, MessageIcon) override { boxes.emplace_back(text); }
  std::vector<std::string> boxes;
};

struct Notice {
  int index, code;
  bool operator==(const Notice&) const = default;
};

class ControlsTest : public ::testing::Test {
 protected:
  ControlsHost host;
  QWidget frame;
  Window window;
  std::vector<Notice> notices;
  std::vector<int> scrolls;  // indices whose scroll position changed

  void SetUp() override {
    Load("CREATE{}");
    frame.resize(640, 480);
    window.frame = &frame;
    window.client = new QWidget(&frame);
    window.client->setGeometry(0, 0, 640, 480);
    controls.count = 0;
    controls.notify = [this](int index, int code) { notices.push_back({index, code}); };
    controls.scrolled = [this](int index) { scrolls.push_back(index); };
  }

  void TearDown() override {
    controls.notify = nullptr;
    controls.scrolled = nullptr;
    ReleaseControls(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBoxAnswerer(nullptr);
  }

  void Load(std::string script) {
    ResetEngine(std::move(script), &host);
    runCommands.Clear();
    RegisterEngineCommands();
    RegisterControlCommands();
  }

  // Appends a record as CreateControl does; returns its index.
  int Add(int32_t kind, std::string name, std::string caption = "", int x = 0, int y = 0, int width = 120,
          int height = 24) {
    ControlRecord& record = controls.records[controls.count];
    record = ControlRecord{};
    record.kind = kind;
    record.name = std::move(name);
    record.caption = std::move(caption);
    record.x = x, record.y = y, record.width = width, record.height = height;
    return controls.count++;
  }

  void Create() { CreateControls(&window, 0); }

  // Shows the window and makes it the active one, so that focus changes arrive at once.
  void Activate() {
    frame.show();
    QApplication::setActiveWindow(&frame);
  }

  template <class Widget>
  Widget* WidgetOf(int index) {
    return qobject_cast<Widget*>(controls.records[index].widget.data());
  }

  void Run(std::string_view command, std::string_view args) {
    const CommandHandler handler = runCommands.Find(command, kStatement);
    ASSERT_NE(handler, nullptr) << command;
    CallHandler(handler, &window, args);
  }

  // A value function as the evaluator calls it: the result starts at 0.
  double Value(std::string_view function, std::string_view args) {
    const CommandHandler handler = runCommands.Find(function, kValue);
    EXPECT_NE(handler, nullptr) << function;
    return handler ? CallHandler(handler, &window, args) : 0;
  }

  uint8_t TakeError() { return std::exchange(engine.errorNumber, 0); }
};

}  // namespace rokuro::testing
