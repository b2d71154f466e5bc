// The widget style's standard icons, made when first shown rather than when a widget is made.
#pragma once

namespace rokuro {

// Puts a proxy over the application's style whose standard icons (the menu bar's extension button,
// message boxes, file dialogs) are read from the style only when something first draws or measures
// them. Qt's styles read them from image files, and the first image file read loads every
// image-format plug-in with its libraries; a menu bar asks for its extension button's icon when it is
// made, though the button is shown only when the menus do not fit. Called once, after the
// QApplication exists and before any widget.
void DeferStandardIcons();

}  // namespace rokuro
