// A test fixture that runs scripts on the engine with a host that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/evaluator.h"
#include "engine/executor.h"
#include "engine/variable_store.h"

namespace rokuro::testing {

class RecordingHost : public HostInterface {
 public:
  std::vector<std::string> events;  // "close", "message:<text>|<caption>", "timer:<id>", ...
  bool programStarts = true;

  void StopTimer(Window*, TimerId timer) override { events.push_back("timer:" + std::to_string(timer)); }
  void CloseOpenFile() override { events.push_back("closefile"); }
  void ShowMessage(Window*, std::string_view text, std::string_view caption, MessageIcon icon) override {
    events.push_back("message:" + std::string(text) + "|" + std::string(caption) +
                     (icon == MessageIcon::kWarning ? "|warning" : ""));
  }
  void PostCloseRequest(Window*) override { events.push_back("close"); }
  void EndRequested(Window*) override { events.push_back("end"); }
  void DropCloseGuard(RunOwner owner) override {
    events.push_back(owner == RunOwner::kMainWindow ? "unguard:main" : "unguard:dialog");
  }
  void Beep(int32_t type) override { events.push_back("beep:" + std::to_string(type)); }
  bool StartProgram(std::string_view line) override {
    events.push_back("start:" + std::string(line));
    return programStarts;
  }
  void OpenHelp(std::string_view file) override { events.push_back("help:" + std::string(file)); }
  std::string ResolveText(Window*, std::string_view text) override {
    return text == "FILE_NAME" ? std::string("/tmp/current.dat") : std::string(text);
  }
  void StatementFailed(uint8_t number, std::string_view section, std::string_view statement, int32_t) override {
    events.push_back("failed:" + std::to_string(number) + ":" + std::string(section) + ":" + std::string(statement));
  }
};

// The commands every engine test can use besides the engine's own: `Rec(...)` records its argument
// string, `Seven` is a value function that gives 7.
inline std::vector<std::string>& Recorded() {
  static std::vector<std::string> recorded;
  return recorded;
}

class EngineTest : public ::testing::Test {
 protected:
  RecordingHost host;

  void Load(std::string script) {
    ResetEngine(std::move(script), &host);
    runCommands.Clear();
    RegisterEngineCommands();
    static const CommandEntry kTestCommands[] = {
        {"Rec", [](Call& call) { Recorded().emplace_back(call.Args()); }},
        {"Seven", [](Call& call) { call.Result(7); }, kStatementAndValue},
    };
    runCommands.Register(kTestCommands);
    Recorded().clear();
  }

  void SetUp() override { Load("CREATE{}"); }

  // Declares a variable of rows x columns as Data does.
  void Declare(std::string_view name, int rows, int columns) {
    Call call(nullptr, "\"" + std::string(name) + "\"," + std::to_string(rows) + "," + std::to_string(columns));
    Data(call);
  }

  double Value(std::string_view name) {
    const int v = variables.Find(name);
    EXPECT_GE(v, 0) << "no variable " << name;
    return v < 0 ? 0 : *variables.Element(v, 0, 0);
  }
  double Eval(std::string_view text) { return Evaluate(nullptr, text); }
  // Runs section `name` of the loaded script through the run-section operation.
  void Run(std::string_view name) { RunSection(nullptr, name); }
};

}  // namespace rokuro::testing
