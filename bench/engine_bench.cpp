// The engine's cost on the built-in editor's hottest section: rebuilding the revolved mesh.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"

namespace rokuro {
namespace {

// The mesh builder as the editor writes it: 16 enabled edges, 18 corners, each turn 12 assignments
// with sin/cos and two Add3DPack calls (to a stub here). The profile is an ellipse.
const char kScript[] =
    "MakeChar{y=0;loop(16){pos2(y,0)=pos(y,0)-24;pos2(y,1)=pos(y,1)-340;y=y+1;}"
    "p=360/kaku;x=p/2;Clear3DPack(0);s=0;"
    "loop(16){if(pos(s,2)==1){t=(s+1)%16;loop(kaku){"
    "fx1=-cos(x)*pos2(s,0);fz1=sin(x)*pos2(s,0);fx2=-cos(x+p)*pos2(s,0);fz2=sin(x+p)*pos2(s,0);fy=pos2(s,1);"
    "sx1=-cos(x)*pos2(t,0);sz1=sin(x)*pos2(t,0);sx2=-cos(x+p)*pos2(t,0);sz2=sin(x+p)*pos2(t,0);sy=pos2(t,1);"
    "Add3DPack(0,fx2,fy,fz2,fx1,fy,fz1,sx1,sy,sz1,cr,cg,cb);"
    "Add3DPack(0,fx2,fy,fz2,sx1,sy,sz1,sx2,sy,sz2,cr,cg,cb);"
    "x=x+p;}}s=s+1;}}"
    "INIT{kaku=18;cr=128;cg=180;cb=255;s=360/16;i=0;"
    "loop(16){pos(i,0)=cos(s*i)*80+100;pos(i,1)=sin(s*i)*120+340;pos(i,2)=1;i=i+1;}}";

int32_t packCalls = 0;

// Evaluates its thirteen integer arguments like the real command, and counts.
void Add3DPackStub(Call& call) {
  int32_t values[13];
  call.Ints(0, 12, values);
  benchmark::DoNotOptimize(values);
  ++packCalls;
}

void ClearStub(Call&) {}

void SetUpEditor() {
  ResetEngine(kScript);
  runCommands.Clear();
  RegisterEngineCommands();
  static const CommandEntry kStubs[] = {{"Add3DPack", Add3DPackStub}, {"Clear3DPack", ClearStub}};
  runCommands.Register(kStubs);
  CallHandler(Data, nullptr, "\"pos\",16,3");
  CallHandler(Data, nullptr, "\"pos2\",16,2");
  RunSection(nullptr, "INIT");
}

// Statements per MakeChar: 16 x 3 + 1 (first loop) + 5 + 16 x 3 (if, s, block end) + 16 x 18 x 13 + ...;
// counted exactly by the executor would cost; the figure below is the number of statements written
// out per turn, which is what a script author compares against.
constexpr int64_t kStatementsPerRun = 2 + 16 * 3 + 4 + 1 + 16 * (1 + 1 + 1 + 18 * 13 + 1);

void BM_MakeChar(benchmark::State& state) {
  SetUpEditor();
  for (auto _ : state) {
    packCalls = 0;
    RunSection(nullptr, "MakeChar");
  }
  if (engine.errorNumber != 0 || packCalls != 576) state.SkipWithError("MakeChar did not build 576 triangles");
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(kStatementsPerRun * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = packCalls;
}
BENCHMARK(BM_MakeChar)->Unit(benchmark::kMicrosecond);

// Baseline in the same run: one plain assignment statement, to compare the mesh builder against.
void BM_OneAssignment(benchmark::State& state) {
  ResetEngine("A{x=1;}");
  for (auto _ : state) RunSection(nullptr, "A");
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneAssignment);

}  // namespace
}  // namespace rokuro
