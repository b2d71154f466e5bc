// Which closed frames no run holds any more.
#include "host/closed_frames.h"

#include <QDialog>

#include <algorithm>

#include "controls/control_table.h"
#include "engine/engine_state.h"
#include "host/dialog_box.h"
#include "host/host_state.h"
#include "host/main_window.h"

namespace rokuro {

void CloseBoxesOwnedBy(QWidget* frame) {
  if (!frame) return;
  // Only boxes that are direct children and still visible are rejected.
  for (QDialog* box : frame->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    if (box->isVisible()) box->reject();
  }
}

void LeaveControlsToTheirFrames(int firstIndex) {
  // The range is clamped to 0..min(count, kMaxControls): a negative firstIndex starts at 0, and
  // one past the count clears nothing.
  for (int index = std::max(firstIndex, 0); index < std::min(controls.count, kMaxControls); ++index) {
    controls.records[index].widget.clear();
  }
}

void FreeClosedFrames() {
  // Any run on the stack puts all freeing off until a later call when runs end.
  if (!host.runWindows.empty()) return;
  for (const std::unique_ptr<Window>& window : host.dialogWindows) {
    auto* frame = dynamic_cast<DialogWindow*>(window->frame.data());
    if (frame && frame->Destroyed()) frame->Free();
  }
  // The main frame is freed only once host.destroyed is set.
  if (MainWindow* frame = MainFrame(); frame && host.destroyed) frame->Free();
}

}  // namespace rokuro
