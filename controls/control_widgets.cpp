// Edit boxes that report their focus, and the multi-line box's clipboard data.
#include "controls/control_widgets.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QTextCursor>

#include "controls/edit_clipboard.h"
#include "controls/edit_text.h"
#include "controls/notifications.h"

namespace rokuro {

namespace {

// A popup menu taking the focus for a moment is no focus change of the box.
void ReportFocus(int index, const QObject* box, const QFocusEvent* event, int code) {
  if (event->reason() != Qt::PopupFocusReason) Notify(index, box, code);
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

EditArea::EditArea(int index, QWidget* parent) : QPlainTextEdit(parent), index_(index) {}

void EditArea::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusIn);
}

void EditArea::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  ReportFocus(index_, this, event, kNotifyFocusOut);
}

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
