// The main window's creation follows the order the script relies on: colours, timer, menus,
// controls, scroll ranges, screen 0, region, then INIT; SIZE, MOVE and PAINT come when it is shown.
#include "host/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QPainterPath>

#include "controls/notifications.h"
#include "controls/control_creation.h"
#include "engine/engine_state.h"
#include "engine/event_names.h"
#include "engine/executor.h"
#include "graphics/screens.h"
#include "host/event_dispatch.h"
#include "host/host_state.h"
#include "host/runtime.h"
#include "host/window_commands.h"
#include "platform/metrics.h"
#include "platform/qt_text.h"

namespace rokuro {

// Null when there is no main window, when its frame is gone, or when the frame is no MainWindow,
// so the callers below simply do nothing before creation and after destruction.
MainWindow* MainFrame() { return host.main ? dynamic_cast<MainWindow*>(host.main->frame.data()) : nullptr; }

// OnWindowScroll calls this once it has clamped the position into 0..range, so the bar shows the
// same number the script reads.
void SetMainScrollPosition(bool horizontal, int position) {
  if (MainWindow* frame = MainFrame()) frame->SetScrollPosition(horizontal, position);
}

namespace {

// Style 0 and any unknown number keep plain Qt::Window, with the platform's own frame; styles 1
// and 3 both give CustomizeWindowHint alone, which drops the title bar's usual hints. Topmost is
// added whatever the style.
Qt::WindowFlags StyleFlags() {
  Qt::WindowFlags flags = Qt::Window;
  switch (host.windowStyle) {
    case kStyleSizingBorder: flags |= Qt::CustomizeWindowHint; break;
    case kStyleFixedCaption:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
      break;
    case kStyleThinBorder: flags |= Qt::CustomizeWindowHint; break;
    case kStyleNoBorder: flags |= Qt::FramelessWindowHint; break;
    default: break;
  }
  if (host.topmost) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// Positions in event parameters travel as unsigned 16-bit halves.
int32_t LowPart(int value) { return value & 0xFFFF; }

}  // namespace

MainWindow::MainWindow(Window* window) : ScriptWindow(window, nullptr, StyleFlags()) {
  window->background = screens.windowBackground;
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(ToQString(host.caption));

  // Cleared while the window is built, so OnCommand drops notices raised by menus and controls
  // during creation; set again just before INIT.
  host.commandReady = false;
  ResetColourTable();
  StartTimer(host.timerPeriod);
  engine.system.answer = 0;
  BuildMenus();
  BuildScrollBars();
  // The bars must exist before this line and the resize below, because MenuHeight, ScrollHeight
  // and ScrollWidth measure them and give 0 for a missing one.
  setMaximumSize(metrics::kMaxClientSide + ScrollWidth(), metrics::kMaxClientSide + MenuHeight() + ScrollHeight());

  resize(FrameSizeFromOuter(engine.system.winX, engine.system.winY, MainWindowHasCaption(), menuBar_ != nullptr));
  move(metrics::WindowPosition(engine.system.winL, engine.system.winT));
  LayoutChildren();
  // Screen 0 takes the client size only after LayoutChildren has placed the client area.
  ResizeScreen(window, client_->size());

  CreateControls(window, 0);
  CreateOffscreen();
  ApplyRegion();
  host.commandReady = true;
  RunSection(window, events::kInit);
}

// Ids run from 1 to nextItemId - 1. An item is skipped when its menu is -1 or its menu has no
// popup (no items), since that menu is never added to the bar.
void MainWindow::BuildMenus() {
  if (host.menuCount == 0) return;
  menuBar_ = new QMenuBar(this);
  std::array<QMenu*, kMaxMenus> popups{};
  for (int m = 0; m < host.menuCount; ++m) {
    if (host.menus[m].hasPopup) popups[m] = menuBar_->addMenu(ToQString(host.menus[m].title));
  }
  for (int id = 1; id < host.nextItemId; ++id) {
    const MenuItem& item = host.items[id];
    QMenu* popup = item.menu >= 0 ? popups[item.menu] : nullptr;
    if (!popup) continue;
    QAction* action = item.text == kMenuSeparator ? popup->addSeparator() : popup->addAction(ToQString(item.text));
    action->setData(id);
    // OnCommand checks commandReady and the id range again, so a trigger arriving early or late
    // runs nothing.
    connect(action, &QAction::triggered, this, [id] { OnCommand(id, 0); });
  }
}

// A scroll bar moves only as the window's scroll handling says; page steps leave it where it is.
void MainWindow::BuildScrollBars() {
  auto make = [this](bool horizontalBar, int range) {
    auto* bar = new QScrollBar(horizontalBar ? Qt::Horizontal : Qt::Vertical, this);
    bar->setRange(0, range);
    // Each action first puts the slider back at the bar's value, so Qt's own step is undone. Only
    // single steps reach OnWindowScroll, which moves the bar through SetScrollPosition; page steps
    // do nothing.
    connect(bar, &QScrollBar::actionTriggered, this, [bar, horizontalBar](int action) {
      const int before = bar->value();
      bar->setSliderPosition(before);
      if (action == QAbstractSlider::SliderSingleStepSub) OnWindowScroll(horizontalBar, kScrollLineBack, 0);
      if (action == QAbstractSlider::SliderSingleStepAdd) OnWindowScroll(horizontalBar, kScrollLineOn, 0);
    });
    // The released thumb position may lie outside 0..range; OnWindowScroll clamps it there.
    connect(bar, &QScrollBar::sliderReleased, this,
            [bar, horizontalBar] { OnWindowScroll(horizontalBar, kScrollThumbPosition, bar->sliderPosition()); });
    return bar;
  };
  // A range of 0 means no bar, and the bar then takes no space in the layout.
  if (host.scrollRangeH != 0) horizontal_ = make(true, host.scrollRangeH);
  if (host.scrollRangeV != 0) vertical_ = make(false, host.scrollRangeV);
}

void MainWindow::SetScrollPosition(bool horizontalBar, int position) {
  QScrollBar* bar = horizontalBar ? horizontal_ : vertical_;
  if (!bar) return;
  // Setting the slider position can emit actionTriggered. The blocker keeps that from re-entering
  // the handler above and running the scroll section again.
  const QSignalBlocker block(bar);
  bar->setSliderPosition(position);
  bar->setValue(position);
}

// Kind 1 is a rounded rectangle whose corner radii are half the region's width and height: 40 by
// 20 gives radii 20 and 10. Kind 2 is an ellipse filling winX by winY. Other kinds leave no mask.
void MainWindow::ApplyRegion() {
  const QRect outer(0, 0, engine.system.winX, engine.system.winY);
  if (host.regionKind == 1) {
    QPainterPath path;
    path.addRoundedRect(outer, host.regionWidth / 2.0, host.regionHeight / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  } else if (host.regionKind == 2) {
    setMask(QRegion(outer, QRegion::Ellipse));
  }
}

int MainWindow::MenuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }
int MainWindow::ScrollHeight() const { return horizontal_ ? horizontal_->sizeHint().height() : 0; }
int MainWindow::ScrollWidth() const { return vertical_ ? vertical_->sizeHint().width() : 0; }

// The client area takes what the menu bar and the scroll bars leave, up to its largest size.
void MainWindow::LayoutChildren() {
  const int menuHeight = MenuHeight();
  const int hScroll = ScrollHeight();
  const int vScroll = ScrollWidth();
  const int clientWidth = metrics::ClientSide(width() - vScroll);
  const int clientHeight = metrics::ClientSide(height() - menuHeight - hScroll);
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight);
  client_->setGeometry(0, menuHeight, clientWidth, clientHeight);
  // The vertical bar sits to the right of the client area and the horizontal bar under it; with
  // both present, the corner between them is left uncovered.
  if (vertical_) vertical_->setGeometry(clientWidth, menuHeight, vScroll, clientHeight);
  if (horizontal_) horizontal_->setGeometry(0, menuHeight + clientHeight, clientWidth, hScroll);
}

// False after destruction, or when this frame's window is no longer host.main.
bool MainWindow::RunsSections() const { return !host.destroyed && host.main.get() == window_; }

void MainWindow::RunEvent(std::string_view event) { RunSection(window_, event); }

void MainWindow::NoteMouse(QPoint position) {
  engine.system.mouseX = LowPart(position.x());
  engine.system.mouseY = LowPart(position.y());
}

void MainWindow::NoteClientSize(QSize size) {
  engine.system.winX = LowPart(size.width());
  engine.system.winY = LowPart(size.height());
}

void MainWindow::NoteClientPosition(QPoint topLeftOnScreen) {
  engine.system.winL = LowPart(topLeftOnScreen.x());
  engine.system.winT = LowPart(topLeftOnScreen.y());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open while CLOSE left the main guard set.
  if (!OnCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
  ShutDown();
}

}  // namespace rokuro
