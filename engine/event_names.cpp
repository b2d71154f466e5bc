// The events by name. A dialog box raises every event of the main window but its scroll bars'.
#include "event_names.h"

namespace rokuro {

namespace {

// Indexed by the enums' order: rows are MouseSide (left, right, middle), columns ButtonAction
// (down, up, double click). Reordering either enum or this table changes the names
// MouseButtonEvent gives.
constexpr std::string_view kButtonEvents[3][3] = {
    {"LBUTTONDOWN", "LBUTTONUP", "LBUTTONDBLCLK"},
    {"RBUTTONDOWN", "RBUTTONUP", "RBUTTONDBLCLK"},
    {"MBUTTONDOWN", "MBUTTONUP", "MBUTTONDBLCLK"},
};

// The button entries take their names from kButtonEvents, so both tables give the same names. Only
// the two scroll bar events are marked false.
constexpr EventName kEvents[] = {
    {events::kCreate, true},     {events::kInit, true},        {events::kPaint, true},
    {events::kSize, true},       {events::kMove, true},        {events::kSetFocus, true},
    {events::kKillFocus, true},  {events::kClose, true},       {events::kKeyDown, true},
    {events::kKeyUp, true},      {events::kCharDown, true},    {events::kTimer, true},
    {events::kMouseMove, true},  {kButtonEvents[0][0], true},  {kButtonEvents[0][1], true},
    {kButtonEvents[0][2], true}, {kButtonEvents[1][0], true},  {kButtonEvents[1][1], true},
    {kButtonEvents[1][2], true}, {kButtonEvents[2][0], true},  {kButtonEvents[2][1], true},
    {kButtonEvents[2][2], true}, {events::kHScrollBar, false}, {events::kVScrollBar, false},
};

}  // namespace

// For example, kRight with kUp reads row 1, column 1: "RBUTTONUP".
std::string_view MouseButtonEvent(MouseSide button, ButtonAction action) {
  return kButtonEvents[static_cast<int>(button)][static_cast<int>(action)];
}

std::span<const EventName> Events() { return kEvents; }

}  // namespace rokuro
