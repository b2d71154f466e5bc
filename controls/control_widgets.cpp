// Edit boxes that report their focus, and the multi-line box's clipboard data.
#include "controls/control_widgets.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>

#include "controls/edit_clipboard.h"
#include "controls/edit_text.h"
#include "controls/edit_undo.h"
#include "controls/notifications.h"

namespace rokuro {

namespace {

// A popup menu taking the focus for a moment is no focus change of the box.
void ReportFocus(int index, const QObject* box, const QFocusEvent* event, int code) {
  if (event->reason() != Qt::PopupFocusReason) Notify(index, box, code);
}

// A paste or a cut by key is an edit of its own, not part of the typing around it.
EditChange KeyChange(const QKeyEvent* event) {
  const bool ownEdit = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
  return ownEdit ? EditChange::kOwnEdit : EditChange::kTyping;
}

// Qt's standard menu, with the box's own undo; what its entries change are edits of their own.
void ShowContextMenu(QWidget* box, QMenu* standard, const QContextMenuEvent* event) {
  const QPointer<QMenu> menu(standard);
  UseOwnUndo(menu, box);
  {
    EditChangeScope scope(box, EditChange::kOwnEdit);
    menu->exec(event->globalPos());
  }
  delete menu;
}

}  // namespace

EditLine::EditLine(int index, const QString& text, QWidget* parent) : QLineEdit(text, parent), index_(index) {}

void EditLine::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusIn);
}

void EditLine::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusOut);
}

void EditLine::keyPressEvent(QKeyEvent* event) {
  if (TakeUndoKey(this, event)) return;
  EditChangeScope scope(this, KeyChange(event));
  QLineEdit::keyPressEvent(event);
}

void EditLine::contextMenuEvent(QContextMenuEvent* event) { ShowContextMenu(this, createStandardContextMenu(), event); }

EditArea::EditArea(int index, QWidget* parent) : QPlainTextEdit(parent), index_(index) {}

void EditArea::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusIn);
}

void EditArea::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusOut);
}

void EditArea::keyPressEvent(QKeyEvent* event) {
  if (TakeUndoKey(this, event)) return;
  EditChangeScope scope(this, KeyChange(event));
  QPlainTextEdit::keyPressEvent(event);
}

void EditArea::contextMenuEvent(QContextMenuEvent* event) { ShowContextMenu(this, createStandardContextMenu(), event); }

QMimeData* EditArea::createMimeDataFromSelection() const {
  return EditClipboardData(textCursor().selectedText(), EditLines::kMulti);
}

// Bytes that an edit box copied come back exactly; text from elsewhere goes in as typed text does.
void EditArea::insertFromMimeData(const QMimeData* source) {
  if (const auto bytes = EditClipboardBytes(source)) {
    InsertIntoEditWidget(this, *bytes);
  } else {
    QPlainTextEdit::insertFromMimeData(source);
  }
}

void EditArea::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  QPlainTextEdit::changeEvent(event);
}

}  // namespace rokuro
