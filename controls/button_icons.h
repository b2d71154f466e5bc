// The twenty built-in icons that SetButtonGrp draws onto bitmap buttons.
#pragma once

#include <QByteArray>
#include <QImage>

namespace rokuro {

inline constexpr int kButtonIconCount = 20;
inline constexpr int kButtonIconSide = 32;
inline constexpr int kButtonIconColours = 16;  // colours of one icon, transparency not counted

// Built-in icon 1 to 20, 32 x 32 with transparency; a null image for any other number.
QImage ButtonIcon(int number);

// An icon from its pixel text: lines starting with '#' are comments, a legend line gives one
// character and its colour ("K #000000 black", ". transparent"), and 32 lines of 32 legend
// characters are the pixels. A null image when the text breaks any of these rules or its legend has
// more than 16 colours.
QImage IconFromPixelText(const QByteArray& text);

}  // namespace rokuro
