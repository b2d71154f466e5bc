// Keys and characters as scripts see them: Windows virtual-key codes in KEY, code page 932
// character codes in ASC.
#pragma once

#include <QKeyEvent>

#include <cstdint>

namespace rokuro {

// The virtual-key code of a key event; 0 for keys that have none.
uint32_t VirtualKeyCode(const QKeyEvent& event);
// The code page 932 code of the first character an event types (a double-byte character gives lead
// byte x 256 + trail byte); 0 when it types nothing, as for Delete, the arrows and the function keys.
uint32_t CharacterCode(const QKeyEvent& event);

}  // namespace rokuro
