// CREATE commands only record values; the main window's creation turns them into the window.
#include "host/create_commands.h"

#include <cstdint>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/variable_store.h"
#include "controls/control_table.h"
#include "host/host_state.h"
#include "platform/metrics.h"

namespace rokuro {

namespace {

// The main window's timer needs a period of 1 ms or more.
constexpr ArgumentRange kTimerPeriod[] = {{0, 1, INT32_MAX, kErrTimerPeriod}};

void SetTimer(Call& call) {
  int32_t period = 0;
  call.Ints(0, 0, &period);
  if (!kTimerPeriod[0].Holds(period)) {
    call.Fail(kErrTimerPeriod, "period " + std::to_string(period));
    return;
  }
  host.timerPeriod = period;
}

// Numbers outside 0..4 are style 0. The style replaces the scroll-bar style bits too, but the
// ranges stay and still give the window its scroll bars.
void SetWinStyle(Call& call) {
  int32_t style = 0;
  call.Ints(0, 0, &style);
  host.windowStyle = style >= kStyleCaption && style <= kStyleNoBorder ? style : kStyleCaption;
}

void SetWinStyleOption(Call& call) {
  int32_t values[3] = {};
  call.Ints(0, 2, values);
  host.regionKind = values[0] == 1 || values[0] == 2 ? values[0] : 0;
  host.regionWidth = values[1];
  host.regionHeight = values[2];
}

void SetScrollBar(Call& call) {
  int32_t ranges[2] = {};
  call.Ints(0, 1, ranges);
  if (ranges[0] > 0) host.scrollRangeH = ranges[0];
  if (ranges[1] > 0) host.scrollRangeV = ranges[1];
}

void CreateSetWinSize(Call& call) {
  int32_t size[2] = {};
  call.Ints(0, 1, size);
  const QSize outer = metrics::OuterFromClient(size[0], size[1]);
  engine.system.winX = outer.width();
  engine.system.winY = outer.height();
}

void CreateSetWinPos(Call& call) {
  int32_t values[3] = {};
  call.Ints(0, 2, values);
  const QPoint position = metrics::WindowPosition(values[0], values[1]);
  engine.system.winL = position.x();
  engine.system.winT = position.y();
  host.topmost = values[2] == 1;
}

// Texts longer than their fields are cut to the field, in every CREATE command alike.
void CreateSetCaption(Call& call) { host.caption = CutText(call.Text(0), kCaptionLimit); }

// A 17th menu, a 256th item, and an item before any menu are refused with error 16, so start-up
// stops and such an item can never reach the menu bar.
void MenuCommand(Call& call) {
  if (host.menuCount == kMaxMenus) {
    call.Fail(kErrRange, "a menu bar takes " + std::to_string(kMaxMenus) + " menus");
    return;
  }
  host.menus[host.menuCount++] = {CutText(call.Text(0), kMenuTextLimit), false};
}

void AddMenuItem(Call& call, std::string_view text, std::string_view section) {
  if (host.menuCount == 0 || host.nextItemId >= kMaxMenuItems) {
    call.Fail(kErrRange, host.menuCount == 0 ? std::string("an item before any Menu")
                                             : "a menu bar takes " + std::to_string(kMaxMenuItems - 1) + " items");
    return;
  }
  host.menus[host.menuCount - 1].hasPopup = true;
  host.items[host.nextItemId++] = {CutText(text, kMenuTextLimit), CutText(section, kMenuTextLimit), host.menuCount - 1};
}

void PopupMenu(Call& call) { AddMenuItem(call, call.Text(0), call.Text(0)); }

void PopupMenuEX(Call& call) { AddMenuItem(call, call.Text(0), call.Text(1)); }

const CommandRow kHostCreateCommands[] = {
    {"Data", Data, kCreate, {3, 3}, "Vnn"},
    {"DataInit", DataInit, kCreate, {2, 2}, "vn"},
    {"SetTimer", SetTimer, kCreate, {1, 1}, "n", kTimerPeriod},
    {"SetWinStyle", SetWinStyle, kCreate, {1, 1}, "n"},
    {"SetWinStyleOption", SetWinStyleOption, kCreate, {3, 3}, "nnn"},
    {"SetScrollBar", SetScrollBar, kCreate, {2, 2}, "nn"},
    {"SetWinSize", CreateSetWinSize, kCreate, {2, 2}, "nn"},
    {"SetWinPos", CreateSetWinPos, kCreate, {3, 3}, "nnn"},
    {"SetCaption", CreateSetCaption, kCreate, {1, 1}, "r"},
    {"Menu", MenuCommand, kCreate, {1, 1}, "t"},
    {"PopupMenu", PopupMenu, kCreate, {1, 1}, "M"},
    {"PopupMenuEX", PopupMenuEX, kCreate, {2, 2}, "tM"},
    {"CreateControl", CreateControl, kCreate, {7, 7}, "ntCnnnn"},
};

}  // namespace

void CreateControl(Call& call) {
  if (controls.count == kMaxControls) {
    call.Fail(kErrTooManyControls);
    return;
  }
  int32_t values[7] = {};
  call.Ints(0, 0, values);
  call.Ints(3, 6, values);
  ControlRecord& record = controls.records[controls.count++];
  record = ControlRecord{};
  record.kind = values[0];
  record.caption = CutText(call.Text(1), kControlCaptionLimit);
  record.name = CutText(call.Text(2), kControlNameLimit);
  record.x = values[3];
  record.y = values[4];
  record.width = values[5];
  record.height = values[6];
}

std::span<const CommandRow> CreateCommands() { return kHostCreateCommands; }

}  // namespace rokuro
