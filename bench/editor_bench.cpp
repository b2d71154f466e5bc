// The built-in editor's hot path: one mouse move while a profile point is dragged, which rebuilds the
// mesh (MakeChar) and redraws canvas, colours and 3D view (AllDraw), with the largest mesh.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "app/builtin_script.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "host/runtime.h"
#include "offscreen_main.h"

namespace rokuro {
namespace {

void SetVariable(std::string_view name, double value) {
  int v = variables.Find(name);
  if (v < 0 && variables.GrowStore(1, name)) v = variables.Append(name, 1, 1);
  if (v >= 0) *variables.Element(v, 0, 0) = value;
}

// 18 corners and all 16 edges enabled: 576 triangles, as large as the editor makes them.
void StartEditorWithLargestMesh() {
  StartRuntime(std::string(kBuiltinScript, kBuiltinScriptSize), "rokuro");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  SetVariable("kaku", 18);
  const int pos = variables.Find("pos");
  for (uint32_t i = 0; i < 16; ++i) *variables.Element(pos, i, 2) = 1;
  RunSection(host.main.get(), "MakeChar");
  SetVariable("lbtn", 1);
  SetVariable("part", 3);
  SetVariable("msx", 0);
  SetVariable("msy", 0);
}

void BM_DragOneMouseMove(benchmark::State& state) {
  StartEditorWithLargestMesh();
  int step = 0;
  for (auto _ : state) {
    MainFrame()->MouseMoved(QPoint(120 + (step & 15), 300 + (step & 7)));
    ++step;
  }
  if (engine.errorNumber != 0)
    state.SkipWithError(("the editor failed with error " + std::to_string(engine.errorNumber)).c_str());
  ShutDown();
}
BENCHMARK(BM_DragOneMouseMove)->Unit(benchmark::kMicrosecond);

void BM_MakeCharOnly(benchmark::State& state) {
  StartEditorWithLargestMesh();
  for (auto _ : state) RunSection(host.main.get(), "MakeChar");
  ShutDown();
}
BENCHMARK(BM_MakeCharOnly)->Unit(benchmark::kMicrosecond);

void BM_AllDrawOnly(benchmark::State& state) {
  StartEditorWithLargestMesh();
  for (auto _ : state) RunSection(host.main.get(), "AllDraw");
  ShutDown();
}
BENCHMARK(BM_AllDrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rokuro

int main(int argc, char** argv) { return rokuro::RunOffscreenBenchmarks(argc, argv); }
