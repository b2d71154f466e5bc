// Any bytes as the built-in editor's drawing-data file: the editor, started once and put back to its
// start between inputs, opens each input through its own menu item (the file dialog answered with the
// input's path). A drawing it could have written is read and saves back byte for byte; anything else
// is refused with one message box and leaves the drawing as it was. Never an error, never the end.
#include <QApplication>
#include <QString>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/builtin_script.h"
#include "engine/engine_state.h"
#include "engine/variable_store.h"
#include "host/event_dispatch.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "host/runtime.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "render3d/pack_table.h"
#include "tests/fuzz/fuzz_application.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

constexpr size_t kDrawingBytes = 84;
constexpr size_t kCornerCountByte = 83;

struct EditorRun {
  std::vector<std::string> boxes;          // every message box shown, answered at once
  QString answer;                          // the path the next file dialog gives
  std::vector<std::vector<double>> start;  // every variable's slots once the editor had started
  std::vector<double> startDrawing;        // the drawing's own among them
};
EditorRun run;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool WindowOpen() { return host.main && !host.destroyed; }

// The slots of every variable, row by row.
std::vector<std::vector<double>> AllSlots() {
  std::vector<std::vector<double>> values(variables.Count());
  for (int v = 0; v < variables.Count(); ++v) {
    for (uint32_t k = 0; k < variables.Rows(v) * variables.Columns(v); ++k)
      values[v].push_back(*variables.Element(v, 0, k));
  }
  return values;
}

// The points, the colour and the corners.
std::vector<double> Drawing() {
  std::vector<double> drawing;
  for (const char* name : {"pos", "cr", "cg", "cb", "kaku"}) {
    const int v = variables.Find(name);
    FUZZ_CHECK(v >= 0);
    for (uint32_t k = 0; k < variables.Rows(v) * variables.Columns(v); ++k)
      drawing.push_back(*variables.Element(v, 0, k));
  }
  return drawing;
}

void StartEditorOnce() {
  static const bool started = [] {
    fuzz::EnsureApplication();
    SetMessageBoxAnswerer([](const MessageBoxRequest& request) {
      run.boxes.push_back(FromQString(request.caption) + "|" + FromQString(request.text));
      return static_cast<int>(kIdOk);
    });
    SetFileDialogAnswerer([](const FileDialogRequest&) { return std::optional<QString>(run.answer); });
    const bool ok = StartRuntime(std::string(kBuiltinScript, kBuiltinScriptSize), "rokuro");
    Settle();
    run.start = AllSlots();
    run.startDrawing = Drawing();
    return ok;
  }();
  FUZZ_CHECK(started && WindowOpen());
}

// Every variable the editor had at its start takes its start values again, so that each input meets
// the same editor; the drawing on screen follows at the next open.
void BackToStart() {
  for (size_t v = 0; v < run.start.size(); ++v) {
    for (size_t k = 0; k < run.start[v].size(); ++k)
      *variables.Element(static_cast<int>(v), 0, static_cast<uint32_t>(k)) = run.start[v][k];
  }
  run.boxes.clear();
}

void MenuItem(std::string_view section) {
  for (int id = 1; id < host.nextItemId; ++id) {
    if (host.items[id].section == section) {
      OnCommand(id, 0);
      Settle();
      return;
    }
  }
  FUZZ_CHECK(!"the editor has a menu item for the section");
}

void ExpectRunning() {
  FUZZ_CHECK(engine.errorNumber == 0);
  FUZZ_CHECK(WindowOpen());
}

double Variable(std::string_view name) {
  const int v = variables.Find(name);
  FUZZ_CHECK(v >= 0);
  return *variables.Element(v, 0, 0);
}

// A drawing the editor could have written: 84 bytes, every point on the canvas, edge flags 0 or 1,
// 3 to 18 corners.
bool IsDrawing(std::span<const uint8_t> file) {
  if (file.size() != kDrawingBytes) return false;
  for (size_t i = 0; i < 16; ++i) {
    const int x = file[5 * i] * 256 + file[5 * i + 1], y = file[5 * i + 2] * 256 + file[5 * i + 3];
    if (x < 24 || x > 280 || y < 116 || y > 570 || file[5 * i + 4] > 1) return false;
  }
  return file[kCornerCountByte] >= 3 && file[kCornerCountByte] <= 18;
}

const std::string& RefusalBox() {
  static const std::string box = FromQString(QString::fromUtf8("作図データを開く")) + "|" +
                                 FromQString(QString::fromUtf8("作図データのファイルではありません"));
  return box;
}

void OpenAndSave(std::span<const uint8_t> file) {
  StartEditorOnce();
  BackToStart();
  run.answer = QString::fromStdString(fuzz::WriteScratchFile("drawing", file));
  MenuItem("ID_open");
  ExpectRunning();
  FUZZ_CHECK(packs.pack[0].count <= packs.pack[0].TriangleCapacity());
  if (!IsDrawing(file)) {
    const bool refused = run.boxes.size() == 1 && run.boxes[0] == RefusalBox();
    if (!refused) std::fprintf(stderr, "%zu boxes\n", run.boxes.size());
    FUZZ_CHECK(refused);
    FUZZ_CHECK(Drawing() == run.startDrawing);
    return;
  }
  FUZZ_CHECK(run.boxes.empty());
  FUZZ_CHECK(Variable("kaku") == file[kCornerCountByte]);

  run.answer = QString::fromStdString(fuzz::ScratchPath("saved-drawing"));
  MenuItem("ID_save");
  ExpectRunning();
  FUZZ_CHECK(run.boxes.empty());
  const std::vector<uint8_t> saved = fuzz::ReadScratchFile(run.answer.toStdString());
  FUZZ_CHECK(std::equal(saved.begin(), saved.end(), file.begin(), file.end()));
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rokuro::OpenAndSave({data, size});
  return 0;
}

// The replay of kept inputs closes the editor before its application ends; the fuzzer leaves it open.
extern "C" void FuzzTargetCleanUp() {
  using namespace rokuro;
  if (WindowOpen()) host.main->frame->close();
  Settle();
  if (host.main && !host.destroyed) ShutDown();
  Settle();
  SetFileDialogAnswerer(nullptr);
  SetMessageBoxAnswerer(nullptr);
}
