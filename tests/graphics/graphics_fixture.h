// A window without widgets (screen 1 is a bare QImage), screen 0, and statements run as scripts
// write them: "Box(10,10,20,20,0,7)" goes to the registered handler with its argument text.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <string_view>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/evaluator.h"
#include "graphics/graphics_commands.h"
#include "graphics/screens.h"
#include "graphics/text_output.h"
#include "platform/window.h"

namespace rokuro::testing {

inline constexpr QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0), kRed = qRgb(255, 0, 0),
                      kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0), kGrey = qRgb(100, 100, 100);

// Every pixel of the pattern tells where it came from: red = x, green = y.
inline QRgb Origin(int x, int y) { return qRgb(x & 0xff, y & 0xff, 77); }

class GraphicsTest : public ::testing::Test {
 protected:
  Window window;

  void SetUp() override {
    ResetEngine("CREATE{}");
    runCommands.Clear();
    createCommands.Clear();
    RegisterGraphicsCommands();
    screens = ScreenState{};
    ResetColourTable();
    ResetTextSettings();
    engine.system.winX = 160;
    engine.system.winY = 120;
    window.screen = QImage(200, 150, QImage::Format_RGB32);
    window.screen.fill(kWhite);
    screens.offscreenDeclared = true;
    screens.offscreenWidth = 200;
    screens.offscreenHeight = 150;
    CreateOffscreen();
    screens.offscreen.fill(kWhite);
  }

  // Runs one statement, "Name(arguments)", through the run-time table (or the CREATE table).
  void Run(std::string_view statement, const CommandTable& table = runCommands) {
    const size_t open = statement.find('(');
    ASSERT_NE(open, std::string_view::npos) << statement;
    const std::string_view name = statement.substr(0, open);
    const std::string_view args = statement.substr(open + 1, statement.size() - open - 2);
    const CommandHandler handler = table.Find(name, kStatement);
    ASSERT_NE(handler, nullptr) << name;
    CallHandler(handler, &window, args);
  }
  double Eval(std::string_view expression) { return Evaluate(&window, expression); }

  QImage& Screen(int number) { return number == 0 ? screens.offscreen : window.screen; }
  void Select(int number) { screens.selected = static_cast<uint8_t>(number); }
  QRgb At(int number, int x, int y) { return Screen(number).pixel(x, y); }
};

}  // namespace rokuro::testing
