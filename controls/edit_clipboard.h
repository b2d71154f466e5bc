// Edit-box text on the clipboard: the platform's plain text for other programs, and beside it the
// box's exact bytes, which a paste into an edit box takes instead of the text.
#pragma once

#include <QMimeData>

#include <optional>
#include <string>

#include "controls/edit_encoding.h"

namespace rokuro {

// The clipboard data for characters a box of that kind shows (a selection of them).
QMimeData* EditClipboardData(const QString& shown, EditLines lines);
// The bytes an edit box put on the clipboard, while the clipboard still holds them.
std::optional<std::string> EditClipboardBytes(const QMimeData* data);

}  // namespace rokuro
