// Keys and characters as scripts see them: Windows virtual-key codes in KEY, code page 932
// character codes in ASC.
#pragma once

#include <QKeyEvent>

#include <cstdint>
#include <vector>

namespace rokuro {

// The virtual-key code of a key event; 0 for keys that have none.
uint32_t VirtualKeyCode(const QKeyEvent& event);
// The code page 932 code of the first character an event types (a double-byte character gives lead
// byte x 256 + trail byte); 0 when it types nothing, as for Delete, the arrows and the function keys.
uint32_t CharacterCode(const QKeyEvent& event);
// The code of each character of a text, as CharacterCode gives it for one, in order: the text an
// input method commits arrives as these characters.
std::vector<uint32_t> CharacterCodes(const QString& text);

}  // namespace rokuro
