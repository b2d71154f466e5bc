// The text of an edit box as commands see it: code page 932 bytes, byte positions, edit insertion,
// the selection and the clipboard operations. A record whose widget is no edit box (kinds above 101
// are push buttons) holds an empty text and takes no change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QWidget>

#include "controls/control_table.h"

namespace rokuro {

// Operation codes of the edit-box clipboard commands.
enum EditOperationCode {
  kEditCopy = 0,
  kEditCut = 1,
  kEditPaste = 2,
  kEditClear = 3,
  kEditSelectAll = 4,
  kEditUndo = 5
};

std::string EditBytes(const ControlRecord& record);
// What a box shows (a multi-line box's line breaks as paragraph separators); empty for no edit box.
QString ShownTextOf(const QWidget* box);
// Keeps a box's bytes from one read to the next until its text changes. Attached before anything
// else listens to the box, so that whoever hears of a change reads the new text.
void AttachEditByteCache(QWidget* box);

// Edit insertion: the bytes replace the selection, or go in at the caret, as one undoable edit; the
// caret ends behind them with nothing selected. The box reports the change before this returns.
void InsertIntoEdit(const ControlRecord& record, std::string_view cp932);
// The same for the box widget itself (a multi-line box pasting the bytes it finds on the clipboard).
void InsertIntoEditWidget(QWidget* box, std::string_view cp932);
// Replaces the whole text, as setting a window text does: no undo step; the box counts as unmodified.
void SetEditBytes(ControlRecord& record, std::string_view cp932);
// Whether the box keeps all of the text when it is set: a single-line box holds at most its maximum
// length of characters (32,767) and cuts the rest; a multi-line box takes any.
bool EditBoxHolds(const ControlRecord& record, std::string_view cp932);

struct ByteSelection {
  int64_t start = 0, end = 0;  // start <= end; equal when only the caret stands there
};
ByteSelection EditSelection(const ControlRecord& record);
// Selects from `anchor` to `caret`, byte offsets within the text; the caret goes to `caret`.
void SelectEditBytes(const ControlRecord& record, int64_t anchor, int64_t caret);
// Ends any selection; the caret stays where it is.
void DeselectEdit(const ControlRecord& record);
void ScrollToEditCaret(const ControlRecord& record);

// Copy, cut, paste, clear, select all or undo on the real clipboard and the box's one-step undo.
void RunEditOperation(const ControlRecord& record, EditOperationCode code);

// Edit insertion into the control of that name: error 24 when none has it (FILE_NAME included);
// a control that is no edit box takes nothing and sets no error.
void InsertIntoControl(std::string_view name, std::string_view cp932);

}  // namespace rokuro
