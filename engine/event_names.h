// The sections the run-time runs for window events: one table, read by the host that raises the
// events and by the script author's check that knows which sections run.
#pragma once

#include <span>
#include <string_view>

namespace rokuro {

namespace events {
inline constexpr std::string_view kCreate = "CREATE";
inline constexpr std::string_view kInit = "INIT";
inline constexpr std::string_view kPaint = "PAINT";
inline constexpr std::string_view kSize = "SIZE";
inline constexpr std::string_view kMove = "MOVE";
inline constexpr std::string_view kSetFocus = "SETFOCUS";
inline constexpr std::string_view kKillFocus = "KILLFOCUS";
inline constexpr std::string_view kClose = "CLOSE";
inline constexpr std::string_view kKeyDown = "KEYDOWN";
inline constexpr std::string_view kKeyUp = "KEYUP";
inline constexpr std::string_view kCharDown = "CHARDOWN";
inline constexpr std::string_view kTimer = "TIMER";
inline constexpr std::string_view kMouseMove = "MOUSEMOVE";
inline constexpr std::string_view kHScrollBar = "HSCROLLBAR";
inline constexpr std::string_view kVScrollBar = "VSCROLLBAR";
}  // namespace events

enum class MouseSide { kLeft, kRight, kMiddle };
enum class ButtonAction { kDown, kUp, kDoubleClick };
// LBUTTONDOWN, RBUTTONUP, MBUTTONDBLCLK and the others.
std::string_view MouseButtonEvent(MouseSide button, ButtonAction action);

// A menu item that shows this text is a separator: choosing it runs nothing.
inline constexpr std::string_view kMenuSeparator = "---";

struct EventName {
  std::string_view name;
  bool dialog;  // a dialog box raises it too (as its name followed by this one)
};
// Every event, the main window's and a dialog box's.
std::span<const EventName> Events();

}  // namespace rokuro
