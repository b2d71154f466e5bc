// The main window: menu bar, client area, its own scroll bars and its timer.
#pragma once

#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include "host/client_area.h"
#include "host/section_timer.h"
#include "host/waiting_event.h"
#include "platform/window.h"

namespace rokuro {

class MainWindow : public QWidget, public ClientEvents {
 public:
  // Creates the window from the host state and runs INIT, as the window's creation does.
  explicit MainWindow(Window* window);
  ~MainWindow() override { client_->Detach(); }

  void StopTimer();
  void SetScrollPosition(bool horizontal, int position);
  QMenuBar* Menus() const { return menuBar_; }
  void ScheduleRepaint(const QRect& area);
  // Asks once for the frame to be deleted from the event loop (FreeClosedFrames decides when).
  void Free() {
    if (!freeAsked_) deleteLater();
    freeAsked_ = true;
  }

  // ClientEvents
  void MouseMoved(QPoint position) override;
  void MouseButton(std::string_view section) override;
  void Key(bool pressed, uint32_t virtualKey) override;
  void Character(uint32_t code) override;
  void Focus(bool gained) override;
  void Resized(QSize size) override;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyStyle();
  void BuildMenus();
  void BuildScrollBars();
  void ApplyRegion();
  void LayoutChildren();
  // What the menu bar and the scroll bars take of the window.
  int MenuHeight() const;
  int ScrollHeight() const;
  int ScrollWidth() const;

  Window* window_;
  QMenuBar* menuBar_ = nullptr;
  ClientArea* client_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  SectionTimer timer_;
  PendingRepaint repaint_;
  WaitingEvent waitingSize_, waitingMove_;
  bool shownOnce_ = false;
  bool freeAsked_ = false;
};

// The main window's scroll bar follows SCROLL_H or SCROLL_V.
void SetMainScrollPosition(bool horizontal, int position);
MainWindow* MainFrame();

}  // namespace rokuro
