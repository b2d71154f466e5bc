// The author's check: the built-in editor as it is, and generated scripts of growing length, whose
// time per line should stay flat.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/check.h"
#include "tools/runtime_commands.h"
#include "tools/source_file.h"

namespace rokuro {
namespace {

void BM_CheckEditor(benchmark::State& state) {
  std::string error;
  const std::optional<SourceFile> source = ReadSourceFile(ROKURO_SOURCE_DIR "/app/editor.rks", error);
  if (!source) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::span<const CommandRow> rows = RuntimeCommandRows();
  size_t findings = 0;
  for (auto _ : state) findings = Check(*source, rows).size();
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckEditor)->Unit(benchmark::kMillisecond);

// A program of `lines` source lines: a CREATE with arrays and controls, then sections of twenty lines
// each with assignments, loops, conditions, element reads and writes, commands and calls.
std::string GeneratedScript(int lines) {
  std::string text =
      "CREATE{\n Data(\"grid\",16,16);\n CreateControl(101,\"\",\"Box\",0,0,90,20);\n i=0;\n j=0;\n total=0;\n}\n"
      "INIT{\n call(\"S0\");\n}\n";
  const int sections = lines / 20;
  for (int s = 0; s < sections; ++s) {
    const std::string name = "S" + std::to_string(s);
    text += name + "{\n";
    text += " i=0;\n";
    text += " loop(16){\n";
    text += "  j=0;\n";
    text += "  loop(16){\n";
    text += "   grid(i,j)=sin(i*22.5)*cos(j*22.5)+total%7;\n";
    text += "   j=j+1;\n";
    text += "  }\n";
    text += "  if(grid(i,3)>=0.5){\n";
    text += "   total=total+grid(i,3)*2-fix(i/3);\n";
    text += "  }\n";
    text += "  i=i+1;\n";
    text += " }\n";
    text += " SetEditData(\"Box\",total,2);\n";
    text += " Box(10,10,100+total%50,60,0,7);\n";
    text += " Line(0,0,i*4,j*4,2);\n";
    text += " PrintData(5,5,0,8,16,1,2,total);\n";
    text += s + 1 < sections ? " call(\"S" + std::to_string(s + 1) + "\");\n" : " total=0;\n";
    text += " total=total+1;\n";
    text += "}\n";
  }
  return text;
}

void BM_CheckGenerated(benchmark::State& state) {
  const SourceFile source{GeneratedScript(static_cast<int>(state.range(0))), false, {}};
  const std::span<const CommandRow> rows = RuntimeCommandRows();
  size_t findings = 0;
  for (auto _ : state) findings = Check(source, rows).size();
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckGenerated)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rokuro
