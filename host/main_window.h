// The main window: a script window with a menu bar, its own scroll bars and a region.
#pragma once

#include <QMenuBar>
#include <QScrollBar>

#include "host/script_window.h"
#include "platform/window.h"

namespace rokuro {

class MainWindow : public ScriptWindow {
 public:
  // Creates the window from the host state and runs INIT, as the window's creation does.
  explicit MainWindow(Window* window);

  void SetScrollPosition(bool horizontal, int position);
  QMenuBar* Menus() const { return menuBar_; }

 protected:
  bool RunsSections() const override;
  void RunEvent(std::string_view event) override;
  void NoteMouse(QPoint position) override;
  void NoteClientSize(QSize size) override;
  void NoteClientPosition(QPoint topLeftOnScreen) override;
  void LayoutChildren() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildScrollBars();
  void ApplyRegion();
  // What the menu bar and the scroll bars take of the window.
  int MenuHeight() const;
  int ScrollHeight() const;
  int ScrollWidth() const;

  QMenuBar* menuBar_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
};

// The main window's scroll bar follows SCROLL_H or SCROLL_V.
void SetMainScrollPosition(bool horizontal, int position);
MainWindow* MainFrame();

}  // namespace rokuro
