// The host state: the main window's settings from CREATE, its menus, and the flags of the run.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/limits.h"
#include "engine/script_text.h"
#include "controls/control_table.h"
#include "platform/window.h"

namespace rokuro {

// The main window's styles, by the number SetWinStyle gives.
enum WindowStyle : int32_t {
  kStyleCaption = 0,       // caption and sizing border
  kStyleSizingBorder = 1,  // no caption, sizing border
  kStyleFixedCaption = 2,  // caption, system menu, minimise and close, fixed size
  kStyleThinBorder = 3,    // no caption, thin border
  kStyleNoBorder = 4,      // nothing around the client area
};

inline constexpr int kMaxMenus = 16;
inline constexpr int kMaxMenuItems = 256;     // ids 1..255; entry 0 is never used
inline constexpr size_t kMenuTextLimit = 32;  // menu titles and item section names
inline constexpr size_t kCaptionLimit = 255;
inline constexpr size_t kRunCaptionLimit = kResolvedTextLimit;  // SetCaption at run time

struct Menu {
  std::string title;
  bool hasPopup = false;  // a menu without items stays off the menu bar
};

struct MenuItem {
  std::string text;     // what the item shows ("---" for a separator)
  std::string section;  // the section it runs
  int menu = -1;        // index of the menu it belongs to
  bool enabled = true;  // SetMenuStyle
  bool checked = false;
};

// Whether a close request runs the window's CLOSE section.
struct CloseGuards {
  bool main = true;     // while set, a close request on the main window runs CLOSE
  bool dialog = false;  // set while a dialog box is open
};

struct HostState {
  int32_t windowStyle = kStyleCaption;
  bool horizontalScrollStyle = false, verticalScrollStyle = false;
  std::string caption = "\x8e\xc0\x8d\x73\x92\x86";  // "実行中"
  int32_t regionKind = 0, regionWidth = 0, regionHeight = 0;
  bool topmost = false;
  int32_t timerPeriod = 0;  // milliseconds; 0 for no timer
  int32_t scrollRangeH = 0, scrollRangeV = 0;

  std::array<Menu, kMaxMenus> menus;
  int menuCount = 0;
  std::array<MenuItem, kMaxMenuItems> items;
  int nextItemId = 1;

  bool commandReady = false;                 // menu and control commands are dropped until INIT is about to run
  bool destroyed = false;                    // after the main window's destruction no section runs again
  std::bitset<kMaxControls> controlRunning;  // controls whose section is running now
  // The main window stays allocated until the program ends, so that a run still on the stack when
  // the window is destroyed never holds a dangling window.
  std::unique_ptr<Window> main;
  // Windows of dialog boxes; a closed one stays until its frame is gone and no run holds it.
  std::vector<std::unique_ptr<Window>> dialogWindows;
  CloseGuards guards;
  // The window of every run on the stack, outermost first, as the executor reports them: a closed
  // window stays allocated while a run holds it.
  std::vector<Window*> runWindows;
};

extern HostState host;

}  // namespace rokuro
