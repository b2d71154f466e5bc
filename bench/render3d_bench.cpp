// Draw3DPack on the built-in editor's largest mesh: 18 corners, all 16 edges, 576 triangles, drawn
// into the editor's 488 x 492 view. Projection, ordering and painting are measured apart, against
// filling the view, which the editor does before every draw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <vector>

#include "engine/call.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "graphics/screens.h"
#include "platform/window.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"
#include "render3d/pack_table.h"
#include "render3d/projection.h"
#include "render3d/render3d_commands.h"

namespace rokuro {
namespace {

// The editor's start-up profile (an ellipse), its mesh builder, and its view with the scroll bars
// at their start positions (30 and 80, two degrees a step). The engine computes every number, so
// the mesh carries the engine's single-precision rounding.
const char kScript[] =
    "INIT{cr=128;cg=180;cb=255;kaku=18;s=360/16;r=40;i=0;"
    "loop(16){pos(i,0)=cos(s*i)*r+100;pos(i,1)=sin(s*i)*r*2+340;pos(i,2)=1;i=i+1;}}"
    "MakeChar{i=0;loop(16){pos2(i,0)=pos(i,0)-24;pos2(i,1)=pos(i,1)-340;i=i+1;}"
    "p=360/kaku;x=p/2;Clear3DPack(0);s=0;"
    "loop(16){if(pos(s,2)==1){t=(s+1)%16;loop(kaku){"
    "fx1=-cos(x)*pos2(s,0);fz1=sin(x)*pos2(s,0);fx2=-cos(x+p)*pos2(s,0);fz2=sin(x+p)*pos2(s,0);fy=pos2(s,1);"
    "sx1=-cos(x)*pos2(t,0);sz1=sin(x)*pos2(t,0);sx2=-cos(x+p)*pos2(t,0);sz2=sin(x+p)*pos2(t,0);sy=pos2(t,1);"
    "Add3DPack(0,fx2,fy,fz2,fx1,fy,fz1,sx1,sy,sz1,cr,cg,cb);"
    "Add3DPack(0,fx2,fy,fz2,sx1,sy,sz1,sx2,sy,sz2,cr,cg,cb);"
    "x=x+p;}}s=s+1;}}"
    "VIEW{Set3DCenter(488/2,492/2,1000);Reset3DRotate(0);Set3DLocalRotateX(0,30*2);Set3DLocalRotateY(0,80*2);}";

constexpr int kViewWidth = 488, kViewHeight = 492;

Window& View() {
  static Window window;
  return window;
}

bool BuildEditorMesh() {
  ResetEngine(kScript);
  RegisterEngineCommands();
  RegisterRender3DCommands();
  ResetPacks();
  ResetColourTable();
  CallHandler(Data, nullptr, "\"pos\",16,3");
  CallHandler(Data, nullptr, "\"pos2\",16,2");
  CallHandler(Create3DPack, nullptr, "0,18*16*2+10");
  for (const char* section : {"INIT", "MakeChar", "VIEW"}) RunSection(nullptr, section);
  screens.selected = 1;
  View().screen = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
  View().screen.fill(Qt::white);
  return !ErrorPending() && packs.pack[0].count == 576;
}

void BM_FillView(benchmark::State& state) {
  for (auto _ : state) {
    View().screen.fill(Qt::white);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillView);

void BM_Project(benchmark::State& state) {
  size_t visible = 0;
  for (auto _ : state) {
    std::vector<ScreenTriangle> triangles = ProjectPack(packs.pack[0], packs.view);
    visible = triangles.size();
    benchmark::DoNotOptimize(triangles.data());
  }
  state.counters["visible"] = static_cast<double>(visible);
}
BENCHMARK(BM_Project);

void BM_ProjectAndOrder(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<ScreenTriangle> triangles = ProjectPack(packs.pack[0], packs.view);
    OrderFarToNear(triangles);
    benchmark::DoNotOptimize(triangles.data());
  }
}
BENCHMARK(BM_ProjectAndOrder);

void BM_PaintOnly(benchmark::State& state) {
  std::vector<ScreenTriangle> triangles = ProjectPack(packs.pack[0], packs.view);
  OrderFarToNear(triangles);
  for (auto _ : state) benchmark::DoNotOptimize(PaintTriangles(View().screen, triangles));
}
BENCHMARK(BM_PaintOnly);

void BM_Draw3DPack(benchmark::State& state) {
  for (auto _ : state) {
    CallHandler(Draw3DPack, &View(), "0");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Draw3DPack);

}  // namespace
}  // namespace rokuro

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!rokuro::BuildEditorMesh()) {
    std::fprintf(stderr, "the editor's mesh could not be built (error %d, %d triangles)\n", rokuro::engine.errorNumber,
                 rokuro::packs.pack[0].count);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
