// Any bytes as the built-in editor's drawing-data file: the editor, started once, opens each input
// through its own menu item (the file dialog answered with the input's path) and reads it with the
// byte-file commands. No error box, no failure, and a drawing of 84 bytes or more saves back as read,
// the corner count kept to 3..18.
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
  std::vector<std::string> boxes;  // every message box shown, answered at once
  QString answer;                  // the path the next file dialog gives
};
EditorRun run;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool WindowOpen() { return host.main && !host.destroyed; }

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
    return ok;
  }();
  FUZZ_CHECK(started && WindowOpen());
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

void ExpectHealthy() {
  if (!run.boxes.empty()) std::fprintf(stderr, "box: %s\n", run.boxes.front().c_str());
  FUZZ_CHECK(run.boxes.empty());
  FUZZ_CHECK(engine.errorNumber == 0);
  FUZZ_CHECK(WindowOpen());
}

double Variable(std::string_view name) {
  const int v = variables.Find(name);
  FUZZ_CHECK(v >= 0);
  return *variables.Element(v, 0, 0);
}

void OpenAndSave(std::span<const uint8_t> file) {
  StartEditorOnce();
  run.answer = QString::fromStdString(fuzz::WriteScratchFile("drawing", file));
  MenuItem("ID_open");
  ExpectHealthy();
  const double corners = Variable("kaku");
  FUZZ_CHECK(corners >= 3 && corners <= 18);
  FUZZ_CHECK(packs.pack[0].count <= packs.pack[0].TriangleCapacity());
  if (file.size() < kDrawingBytes) return;

  run.answer = QString::fromStdString(fuzz::ScratchPath("saved-drawing"));
  MenuItem("ID_save");
  ExpectHealthy();
  const std::vector<uint8_t> saved = fuzz::ReadScratchFile(run.answer.toStdString());
  FUZZ_CHECK(saved.size() == kDrawingBytes);
  FUZZ_CHECK(std::equal(saved.begin(), saved.begin() + kCornerCountByte, file.begin()));
  FUZZ_CHECK(saved[kCornerCountByte] == std::clamp<uint8_t>(file[kCornerCountByte], 3, 18));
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
