// A fixture for the 3D engine's tests: a fresh engine and pack table, and commands run by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "render3d/pack_table.h"

namespace rokuro::testing {

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine("CREATE{}");
    ResetPacks();
  }

  // Runs one command with an argument string, as the dispatcher would; the error number it leaves.
  uint8_t Run(CommandHandler command, std::string_view args) {
    engine.errorNumber = 0;
    CallHandler(command, nullptr, args);
    return engine.errorNumber;
  }
};

}  // namespace rokuro::testing
