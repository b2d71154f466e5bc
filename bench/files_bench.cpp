// The byte-at-a-time file commands as scripts call them, against a value function that does nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/evaluator.h"
#include "files/byte_file.h"
#include "files/file_commands.h"
#include "controls/control_table.h"

namespace rokuro {

namespace {

// Every benchmark shares one file: mkstemp creates it on the first call only, and its descriptor
// is closed at once because the file commands open it by path.
std::string TempPath() {
  static const std::string path = [] {
    char name[] = "/tmp/files_bench_XXXXXX";
    const int descriptor = mkstemp(name);
    if (descriptor >= 0) close(descriptor);
    return std::string(name);
  }();
  return path;
}

// The cleared table holds only the file commands and the Nothing baseline. Closing the byte file
// keeps a file left open by an earlier benchmark from carrying into this one.
void SetUpCommands() {
  ResetEngine("CREATE{}");
  runCommands.Clear();
  RegisterFileCommands();
  static const CommandEntry kBaseline[] = {{"Nothing", [](Call&) {}, kStatementAndValue}};
  runCommands.Register(kBaseline);
  CloseByteFile();
}

// Looks the command up by name and hands it the argument text, as a script statement does.
void Run(std::string_view name, std::string_view args) {
  CallHandler(runCommands.Find(name, kStatement), nullptr, args);
}

// Baseline: the evaluator's cost of calling a value function with one integer argument.
void BM_EmptyValueFunction(benchmark::State& state) {
  SetUpCommands();
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(nullptr, "Nothing(41)"));
}
BENCHMARK(BM_EmptyValueFunction);

void BM_ReadFile(benchmark::State& state) {
  SetUpCommands();
  // The file gets content from one WriteFile and is reopened for reading, so each timed ReadFile
  // has an open file to read.
  Run("OpenFileWrite", "\"" + TempPath() + "\"");
  Run("WriteFile", "83,1");
  Run("CloseFile", "");
  Run("OpenFileRead", "\"" + TempPath() + "\"");
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(nullptr, "ReadFile(41)"));
  CloseByteFile();
}
BENCHMARK(BM_ReadFile);

void BM_WriteFile(benchmark::State& state) {
  SetUpCommands();
  Run("OpenFileWrite", "\"" + TempPath() + "\"");
  for (auto _ : state) Run("WriteFile", "41,7");
  CloseByteFile();
}
BENCHMARK(BM_WriteFile);

// The editor's save: open, 84 single-byte writes, close.
void BM_SaveDrawingData(benchmark::State& state) {
  SetUpCommands();
  const std::string open = "\"" + TempPath() + "\"";
  std::string writes[84];
  // The argument texts are built before the timed loop, so no formatting is measured; for example,
  // i = 5 gives "5,15".
  for (int i = 0; i < 84; ++i) writes[i] = std::to_string(i) + "," + std::to_string(i * 3);
  for (auto _ : state) {
    Run("OpenFileWrite", open);
    for (const std::string& write : writes) Run("WriteFile", write);
    Run("CloseFile", "");
  }
  // The shared temporary file is removed once this benchmark ends.
  unlink(TempPath().c_str());
}
BENCHMARK(BM_SaveDrawingData);

}  // namespace
}  // namespace rokuro
