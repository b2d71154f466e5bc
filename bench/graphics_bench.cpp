// Drawing commands through the command layer: looked up by name in the run-time table and handed
// their argument text, as a statement of a script is. The baselines are an empty command and a
// command that only evaluates the same six integer arguments as Box.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string_view>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "graphics/graphics_commands.h"
#include "graphics/screens.h"
#include "platform/window.h"
#include "platform/fonts.h"

namespace rokuro {
namespace {

Window window;

void Nop(Call&) {}

void SixIntegers(Call& call) {
  int32_t values[6];
  call.Ints(0, 5, values);
  benchmark::DoNotOptimize(values);
}

// The editor's window and screen 0 of the display's size.
void SetUp() {
  ResetEngine("CREATE{}");
  runCommands.Clear();
  RegisterGraphicsCommands();
  static const CommandEntry kBaselines[] = {{"Nop", Nop}, {"SixIntegers", SixIntegers}};
  runCommands.Register(kBaselines);
  screens = ScreenState{};
  ResetColourTable();
  screens.offscreenDeclared = true;
  screens.offscreenWidth = 1920;
  screens.offscreenHeight = 1080;
  CreateOffscreen();
  window.screen = QImage(800, 600, QImage::Format_RGB32);
  window.screen.fill(Qt::white);
}

void RunStatement(benchmark::State& state, std::string_view name, std::string_view args) {
  SetUp();
  for (auto _ : state) {
    Call call(&window, args);
    runCommands.Find(name, kStatement)(call);
    benchmark::ClobberMemory();
  }
}

void BM_EmptyCommand(benchmark::State& state) { RunStatement(state, "Nop", ""); }
void BM_SixIntegerArguments(benchmark::State& state) { RunStatement(state, "SixIntegers", "420,26,444,42,0,7"); }
void BM_Box(benchmark::State& state) { RunStatement(state, "Box", "420,26,444,42,0,7"); }
void BM_Line(benchmark::State& state) { RunStatement(state, "Line", "24,100,280,340,2"); }
void BM_PrintData(benchmark::State& state) { RunStatement(state, "PrintData", "424,28,0,6,12,0,0,128"); }
void BM_CopyBmp500(benchmark::State& state) { RunStatement(state, "CopyBMP", "0,0,0,500,500,1,10,20,500,500,0"); }

BENCHMARK(BM_EmptyCommand);
BENCHMARK(BM_SixIntegerArguments);
BENCHMARK(BM_Box);
BENCHMARK(BM_Line);
BENCHMARK(BM_PrintData);
BENCHMARK(BM_CopyBmp500);

}  // namespace
}  // namespace rokuro

// Fonts need a QApplication; without a display the offscreen platform serves.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  rokuro::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
