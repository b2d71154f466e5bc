// A fixture that runs the file commands on the engine, in a temporary folder, with the file dialogs
// answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/evaluator.h"
#include "files/byte_file.h"
#include "files/file_commands.h"
#include "files/file_state.h"
#include "platform/file_dialog.h"
#include "file_test_folder.h"

namespace rokuro::testing {

class FileCommandsTest : public ::testing::Test, protected FileTestFolder {
 protected:
  void SetUp() override {
    ResetEngine("CREATE{}", &host);
    runCommands.Clear();
    RegisterFileCommands();
    SetUpFiles();
  }

  void TearDown() override { TearDownFiles(); }

  // Runs a command as a statement; what it gives as a value function.
  double Do(std::string_view name, const std::string& args) {
    const CommandHandler handler = runCommands.Find(name, kStatement);
    EXPECT_NE(handler, nullptr) << name;
    return handler ? CallHandler(handler, nullptr, args) : 0;
  }
  // Calls a value function inside an expression.
  double Value(const std::string& expression) { return Evaluate(nullptr, expression); }
};

}  // namespace rokuro::testing
