// The control table: one record per CreateControl of the main window and of the open dialog box.
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/window.h"

namespace rokuro {

inline constexpr int kMaxControls = 256;
inline constexpr int kFirstControlId = 600;  // control id = 600 + index; menu items stay below
inline constexpr size_t kControlCaptionLimit = 63;
inline constexpr size_t kControlNameLimit = 31;

// Kinds of control, by the number scripts give to CreateControl.
enum ControlKind : int32_t {
  kPushButton = 0,
  kBitmapButton = 1,
  kRadioButton = 10,
  kCheckBox = 20,
  kSortedDropDownCombo = 30,
  kDropDownCombo = 31,
  kSortedDropDownList = 32,
  kDropDownList = 33,
  kLastCombo = 39,
  kSortedListBox = 40,
  kListBox = 41,
  kGroupLeft = 50,
  kGroupCentre = 51,
  kGroupRight = 52,
  kLabel = 60,
  kHorizontalScrollBar = 70,
  kVerticalScrollBar = 71,
  kMultiLineEdit = 100,
  kSingleLineEdit = 101,
};

struct ControlRecord {
  QPointer<QWidget> widget;  // the control; null until its window creates it
  Window* parent = nullptr;  // the window it belongs to
  int32_t kind = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t scrollPosition = 0;  // scroll-bar kinds: last position reached
  int32_t scrollMaximum = 0;   // scroll-bar kinds: the maximum position
  int32_t commandId = 0;       // bitmap buttons: 600 + index
  int32_t pressed = 0;         // bitmap buttons: 1 while the left button is held on it
  std::string caption;         // code page 932, at most 63 bytes
  std::string name;            // code page 932, at most 31 bytes
  QFont font;
  int32_t fontWidth = 6, fontHeight = 12;
  bool modified = false;  // edit boxes: the text changed since creation or SetEditNoChange
};

struct ControlTable {
  std::array<ControlRecord, kMaxControls> records;
  int count = 0;
  // Set by the host: a control reports a notification code (0 click, 1 selection change, 0x100 focus
  // in, 0x200 focus out, 0x400 update, 0x300 change) for the record at `index`.
  std::function<void(int index, int code)> notify;
  // Set by the host: a scroll-bar control reached a new position (already stored in its record).
  std::function<void(int index)> scrolled;
};

extern ControlTable controls;

}  // namespace rokuro
