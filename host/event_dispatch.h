// The main window's messages from its menus, controls, scroll bars and close requests: which runs
// which section (the client area's events: ScriptWindow).
#pragma once

namespace rokuro {

// A menu item (id below 600) or a control (600 + index) reports a notification code.
void OnCommand(int id, int code);
// A scroll-bar control reached a new position: its section runs, whatever the error number.
void OnControlScrolled(int index);
// The window's own scroll bar: code 0 one step back, 1 one step on, 4 thumb released at `thumb`.
void OnWindowScroll(bool horizontal, int code, int thumb);
// A close request; true when the window is to be destroyed.
bool OnCloseRequest();

}  // namespace rokuro
