// The engine on the kinds of work scripts do: each section of programs/suite.rks (loops, arithmetic,
// arrays, call, conditions, drawing in loops) run as an event section in the offscreen run-time, and
// the built-in editor's mesh builder. bench/compare_lua.sh sets each beside its Lua 5.4 twin.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/builtin_script.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "host/host_state.h"
#include "host/runtime.h"
#include "offscreen_main.h"
#include "tools/compact.h"
#include "tools/source_file.h"

namespace rokuro {
namespace {

double VariableValue(std::string_view name) {
  const int v = variables.Find(name);
  return v < 0 ? NAN : variables.First(v);
}

struct Program {
  const char* name;
  double result;     // what the section leaves in `result`
  double tolerance;  // single precision against the twin's double for the floating-point ones
};

// The results agree with suite.lua's but where single precision changes the outcome.
constexpr Program kPrograms[] = {
    {"Count", 200000, 0}, {"Sieve", 6057, 0},   {"Hanoi", 4095, 0},   {"Mandel", 1248, 8}, {"Classify", 18000, 0},
    {"Sort", 65555, 0},   {"Matrix", -5890, 0}, {"Wave", 1672.64, 2}, {"Plot", 100, 0},    {"Tiles", 8, 0},
};

std::string SuiteScript() {
  std::string error;
  const std::optional<SourceFile> source = ReadSourceFile(SUITE_SCRIPT, error);
  if (!source) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return Compact(source->text).text;
}

void BM_Program(benchmark::State& state, const Program& program) {
  StartRuntime(SuiteScript(), "rokuro");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  for (auto _ : state) RunSection(host.main.get(), program.name);
  const double result = VariableValue("result");
  if (engine.errorNumber != 0) {
    state.SkipWithError(("error " + std::to_string(engine.errorNumber)).c_str());
  } else if (!(std::fabs(result - program.result) <= program.tolerance)) {
    state.SkipWithError(("result " + std::to_string(result)).c_str());
  }
  ShutDown();
}

void SetVariable(std::string_view name, double value) {
  int v = variables.Find(name);
  if (v < 0 && variables.GrowStore(1, name)) v = variables.Append(name, 1, 1);
  if (v >= 0) variables.First(v) = value;
}

// The editor's largest mesh, as editor_bench builds it: 18 corners, all 16 edges enabled.
void BM_MakeChar(benchmark::State& state) {
  StartRuntime(std::string(kBuiltinScript, kBuiltinScriptSize), "rokuro");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  SetVariable("kaku", 18);
  const int pos = variables.Find("pos");
  for (uint32_t i = 0; i < 16; ++i) *variables.Element(pos, i, 2) = 1;
  for (auto _ : state) RunSection(host.main.get(), "MakeChar");
  if (engine.errorNumber != 0) state.SkipWithError(("error " + std::to_string(engine.errorNumber)).c_str());
  ShutDown();
}

}  // namespace
}  // namespace rokuro

int main(int argc, char** argv) {
  for (const rokuro::Program& program : rokuro::kPrograms) {
    benchmark::RegisterBenchmark(program.name, rokuro::BM_Program, program)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("MakeChar", rokuro::BM_MakeChar)->Unit(benchmark::kMicrosecond);
  return rokuro::RunOffscreenBenchmarks(argc, argv);
}
