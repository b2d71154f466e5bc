// The main window's events beyond its client area become section runs; a failed run leaves the error
// number set, which stops command sections until the window closes (TIMER and MOUSEMOVE too:
// script_window.cpp).
#include "host/event_dispatch.h"

#include "engine/engine_state.h"
#include "engine/event_names.h"
#include "engine/executor.h"
#include "controls/notifications.h"
#include "controls/control_table.h"
#include "host/dialog_box.h"
#include "host/host_state.h"
#include "host/main_window.h"

namespace rokuro {

namespace {

Window* Main() { return host.main.get(); }

void Run(std::string_view section) {
  if (host.destroyed) return;
  RunSection(Main(), section);
}

// A control's section that changes its own control would be notified again from inside its own run,
// and again from that run, until the stack runs out. Notices of a control whose section is running
// are dropped instead.
void RunForControl(int index) {
  if (host.controlRunning[index]) return;
  const ControlRecord& record = controls.records[index];
  host.controlRunning[index] = true;
  RunSection(record.parent ? record.parent : Main(), record.name);
  host.controlRunning[index] = false;
}

}  // namespace

// A dialog's controls wait for the dialog's own command-ready flag.
void OnCommand(int id, int code) {
  if (ErrorPending() || host.destroyed) return;
  if (id < kFirstControlId) {
    if (host.commandReady && id > 0 && id < host.nextItemId) Run(host.items[id].section);
    return;
  }
  const int index = id - kFirstControlId;
  if (index >= controls.count) return;
  const ControlRecord& record = controls.records[index];
  const bool inDialog = record.parent && record.parent->dialog;
  if (inDialog ? !dialog.commandReady : !host.commandReady) return;
  const bool combo = record.kind >= kSortedDropDownCombo && record.kind <= kLastCombo;
  if ((combo || record.kind == kSortedListBox) && code != kNotifySelectionChange) return;
  RunForControl(index);
}

void OnControlScrolled(int index) {
  if (host.destroyed || index < 0 || index >= controls.count) return;
  RunForControl(index);
}

void OnWindowScroll(bool horizontal, int code, int thumb) {
  if (code != kScrollLineBack && code != kScrollLineOn && code != kScrollThumbPosition) return;
  int32_t& position = horizontal ? engine.system.scrollH : engine.system.scrollV;
  const int32_t range = horizontal ? host.scrollRangeH : host.scrollRangeV;
  int32_t next = code == kScrollLineBack ? position - 1 : code == kScrollLineOn ? position + 1 : thumb;
  if (next <= 0) next = 0;
  if (next >= range) next = range;
  position = next;
  SetMainScrollPosition(horizontal, next);
  Run(horizontal ? events::kHScrollBar : events::kVScrollBar);
}

// While the main close guard is set a close request runs CLOSE; the window goes only when the guard
// is clear afterwards (end, a missing CLOSE, or a failure cleared it).
bool OnCloseRequest() {
  if (host.destroyed) return true;
  if (!host.guards.main) return true;
  Run(events::kClose);
  return !host.guards.main;
}

}  // namespace rokuro
