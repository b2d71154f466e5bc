// Edit boxes through the command layer. Building a text piece by piece (as the built-in application
// writes its generated source; 40 and 400 lines) against inserting the same QStrings with Qt's own
// cursor; reading one byte of a text (GetEditCode converts the whole text each time) at three text
// lengths.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>
#include <vector>

#include "controls/control_commands.h"
#include "controls/control_creation.h"
#include "controls/edit_text.h"
#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "controls/control_table.h"
#include "platform/window.h"

namespace rokuro {
namespace {

Window window;

// Roughly one line of the generated source: text, a number, text, a line end.
const std::vector<std::string> kPieces = {"\tbuf(", "12", ",0) = ", "-340", " ; buf(", "12", ",1) = ", "97", "\r\n"};

void ResetBox() {
  ReleaseControls(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ControlRecord& record = controls.records[0];
  record = ControlRecord{};
  record.kind = kMultiLineEdit;
  record.name = "box";
  record.width = 400, record.height = 300;
  controls.count = 1;
  CreateControls(&window, 0);
}

void BM_SetEditTextPieces(benchmark::State& state) {
  const CommandHandler setEditText = runCommands.Find("SetEditText", kStatement);
  std::vector<std::string> args;
  for (const std::string& piece : kPieces) args.push_back("\"box\",\"" + piece + "\"");
  for (auto _ : state) {
    state.PauseTiming();
    ResetBox();
    state.ResumeTiming();
    for (int line = 0; line < state.range(0); ++line) {
      for (const std::string& a : args) CallHandler(setEditText, &window, a);
    }
  }
}
BENCHMARK(BM_SetEditTextPieces)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_QtInsertPieces(benchmark::State& state) {
  std::vector<QString> pieces;
  for (const std::string& piece : kPieces)
    pieces.push_back(piece == "\r\n" ? QStringLiteral("\n") : QString::fromStdString(piece));
  for (auto _ : state) {
    state.PauseTiming();
    QPlainTextEdit box(window.client);
    state.ResumeTiming();
    for (int line = 0; line < state.range(0); ++line) {
      for (const QString& piece : pieces) {
        QTextCursor cursor = box.textCursor();
        cursor.insertText(piece);
        box.setTextCursor(cursor);
      }
    }
  }
}
BENCHMARK(BM_QtInsertPieces)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_GetEditCode(benchmark::State& state) {
  ResetBox();
  std::string text;
  while (static_cast<int64_t>(text.size()) < state.range(0)) text += "\tbuf(12,0) = -340 ; \x82\xa0\r\n";
  SetEditBytes(controls.records[0], text);
  const CommandHandler getEditCode = runCommands.Find("GetEditCode", kValue);
  for (auto _ : state) benchmark::DoNotOptimize(CallHandler(getEditCode, &window, "\"box\",7"));
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_GetEditCode)->Arg(32)->Arg(2048)->Arg(32768)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rokuro

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QWidget frame;
  rokuro::window.frame = &frame;
  rokuro::window.client = &frame;
  rokuro::ResetEngine("CREATE{}");
  rokuro::RegisterControlCommands();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
