// Run-time commands on the window of the run.
#include "host/window_commands.h"

#include <QAction>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "host/host_state.h"
#include "host/main_window.h"
#include "platform/metrics.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

// The allowances follow the main window's menu and style, even for a dialog box.
void SetWinSize(Call& call) {
  // Arguments 0 and 1 are the client width and height; with no window or no frame the command does
  // nothing and reports no error.
  Window* const window = call.window;
  int32_t size[2] = {};
  call.Ints(0, 1, size);
  if (!window || !window->frame) return;
  QSize outer = metrics::OuterFromClient(size[0], size[1]);
  // These two allowances follow the main window whichever window is resized: the menu allowance is
  // added whenever any menu exists, and the caption allowance comes off when the main window's
  // style has none.
  if (host.menuCount > 0) outer.rheight() += metrics::MenuAllowance();
  if (!MainWindowHasCaption()) outer.rheight() -= metrics::kCaptionAllowance;
  // Only a non-dialog window can count a menu bar of its own, and only while the main frame has
  // menus; a dialog always counts as captioned.
  const bool ownMenu = !window->dialog && MainFrame() && MainFrame()->Menus();
  const bool captioned = window->dialog || MainWindowHasCaption();
  const QSize frameSize = FrameSizeFromOuter(outer.width(), outer.height(), captioned, ownMenu);
  // A dialog box's frame is fixed against the user's resizing, not against the program's.
  if (window->dialog) {
    window->frame->setFixedSize(frameSize);
  } else {
    window->frame->resize(frameSize);
  }
}

void SetWinPos(Call& call) {
  Window* const window = call.window;
  int32_t values[3] = {};
  call.Ints(0, 2, values);
  if (!window || !window->frame) return;
  QWidget* frame = window->frame;
  frame->move(metrics::WindowPosition(values[0], values[1]));
  // Only the value 1 sets stay-on-top; every other value clears it.
  const bool topmost = values[2] == 1;
  // The flag is touched only when it changes, since setting window flags hides a visible widget,
  // which is then shown again.
  if (frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
    const bool visible = frame->isVisible();
    frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) frame->show();
  }
}

void SetCaption(Call& call) {
  Window* const window = call.window;
  // The caption is cut to kRunCaptionLimit bytes at a character edge before it is converted for
  // Qt.
  const std::string text = CutText(call.ResolvedText(0), kRunCaptionLimit);
  if (window && window->frame) window->frame->setWindowTitle(ToQString(text));
}

// Every item of the menu bar is searched; an item's state is replaced as a whole.
void SetMenuStyle(Call& call) {
  int32_t state[3] = {};
  call.Ints(1, 2, state);
  const std::string_view name = call.Text(0);
  int found = 0;
  // Item ids run from 1 to below nextItemId, so 0 means not found; the first item whose section
  // matches wins, and later items with the same section are left as they are.
  for (int id = 1; id < host.nextItemId && !found; ++id) {
    if (host.items[id].section == name) found = id;
  }
  if (!found) {
    call.Fail(kErrNoMenuItem, "\"" + std::string(name) + "\"");
    return;
  }
  MenuItem& item = host.items[found];
  // Only 1 checks the item and only 1 disables it; any other value unchecks or enables it.
  item.checked = state[1] == 1;
  item.enabled = state[2] != 1;
  MainWindow* frame = MainFrame();
  // Without a menu bar only the stored state changes, and the actions pick it up from nowhere
  // here.
  if (!frame || !frame->Menus()) return;
  // Every action carrying the found id is updated, so an item shown in more than one place stays
  // in step.
  for (QAction* action : frame->Menus()->findChildren<QAction*>()) {
    if (action->data().toInt() != found) continue;
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
  }
}

// In each row the two counts equal the number of letters in the last field.
const CommandRow kWindowCommands[] = {
    {"SetWinSize", SetWinSize, kRunTime, {2, 2}, "nn"},
    {"SetWinPos", SetWinPos, kRunTime, {3, 3}, "nnn"},
    {"SetCaption", SetCaption, kRunTime, {1, 1}, "r"},
    {"SetMenuStyle", SetMenuStyle, kRunTime, {3, 3}, "snn"},
};

}  // namespace

bool MainWindowHasCaption() { return host.windowStyle == kStyleCaption || host.windowStyle == kStyleFixedCaption; }

// Example: outer 640 by 480, captioned, with its own menu, gives 640 less twice kBorderX by 480
// less kCaptionAllowance and kBorderY; a result below zero becomes zero.
QSize FrameSizeFromOuter(int outerWidth, int outerHeight, bool captioned, bool ownMenu) {
  int width = outerWidth - 2 * metrics::kBorderX;
  int height = outerHeight;
  if (captioned) height -= metrics::kCaptionAllowance;
  if (ownMenu) height -= metrics::kBorderY;
  return QSize(std::max(width, 0), std::max(height, 0));
}

std::span<const CommandRow> WindowCommands() { return kWindowCommands; }

}  // namespace rokuro
