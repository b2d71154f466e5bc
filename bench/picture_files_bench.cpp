// LoadBMP and SaveBMP of an 800 x 600 block through the command layer, as a script calls them, against
// Qt's QImage load and save of the same 24-bit file in the same run; the ratios are printed at the end.
// LoadBMP also copies the picture onto the screen, which the QImage load does not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "graphics/graphics_commands.h"
#include "graphics/screens.h"
#include "platform/window.h"

namespace rokuro {
namespace {

struct Bench {
  QTemporaryDir folder;
  Window window;
  std::string source, saved, qtSaved;  // the 24-bit file read, the files written
};

Bench& State() {
  static Bench bench;
  return bench;
}

// A screen of varied pixels, written by Qt as a 24-bit BMP file.
void SetUp() {
  Bench& b = State();
  ResetEngine("CREATE{}");
  runCommands.Clear();
  RegisterGraphicsCommands();
  screens = ScreenState{};
  b.window.screen = QImage(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) b.window.screen.setPixel(x, y, qRgb(x * 7 & 255, y * 3 & 255, (x ^ y) & 255));
  b.source = b.folder.filePath(QStringLiteral("source.bmp")).toStdString();
  b.saved = b.folder.filePath(QStringLiteral("saved.bmp")).toStdString();
  b.qtSaved = b.folder.filePath(QStringLiteral("qt-saved.bmp")).toStdString();
  b.window.screen.save(QString::fromStdString(b.source), "BMP");
}

void Run(std::string_view name, const std::string& args) {
  CallHandler(runCommands.Find(name, kStatement), &State().window, args);
  if (engine.errorNumber != 0)
    std::fprintf(stderr, "%.*s failed: error %d\n", static_cast<int>(name.size()), name.data(), engine.errorNumber);
}

void BM_QImageLoad(benchmark::State& state) {
  const QString path = QString::fromStdString(State().source);
  for (auto _ : state) {
    QImage image;
    image.load(path, "BMP");
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_LoadBMP(benchmark::State& state) {
  const std::string args = "0,0,\"" + State().source + "\"";
  for (auto _ : state) {
    Run("LoadBMP", args);
    benchmark::ClobberMemory();
  }
}

void BM_QImageSave(benchmark::State& state) {
  const QString path = QString::fromStdString(State().qtSaved);
  for (auto _ : state) benchmark::DoNotOptimize(State().window.screen.save(path, "BMP"));
}

void BM_SaveBMP(benchmark::State& state) {
  const std::string args = "0,0,800,600,\"" + State().saved + "\"";
  for (auto _ : state) Run("SaveBMP", args);
}

BENCHMARK(BM_QImageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBMP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBMP)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration (the median when it was repeated), to print the ratios
// after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((single || median) && run.iterations > 0) seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatio(const char* ours, const char* qt) {
    if (seconds.count(ours) && seconds.count(qt) && seconds[qt] > 0)
      std::printf("%s / %s = %.2f\n", ours, qt, seconds[ours] / seconds[qt]);
  }
};

}  // namespace
}  // namespace rokuro

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  rokuro::SetUp();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  rokuro::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_LoadBMP", "BM_QImageLoad");
  reporter.PrintRatio("BM_SaveBMP", "BM_QImageSave");
  benchmark::Shutdown();
  return 0;
}
