// Edit boxes on QLineEdit (kind 101) and QPlainTextEdit (kind 100), through the conversions of
// edit_encoding.
#include "controls/edit_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "controls/control_lookup.h"
#include "controls/edit_clipboard.h"
#include "controls/edit_encoding.h"
#include "controls/edit_undo.h"

namespace rokuro {

namespace {

QPlainTextEdit* MultiLine(const ControlRecord& record) { return qobject_cast<QPlainTextEdit*>(record.widget.data()); }
QLineEdit* SingleLine(const ControlRecord& record) { return qobject_cast<QLineEdit*>(record.widget.data()); }

// The shown text, its bytes and how lines count, for position arithmetic.
struct EditContent {
  QString shown;
  std::string bytes;
  EditLines lines = EditLines::kSingle;

  qsizetype IndexAt(int64_t offset) const { return ShownIndexAt(shown, bytes, offset, lines); }
  int64_t OffsetAt(qsizetype index) const { return ByteOffsetAt(shown, bytes, index, lines); }
};

QString ShownText(const ControlRecord& record) { return ShownTextOf(record.widget.data()); }

EditLines LinesOf(const ControlRecord& record) { return MultiLine(record) ? EditLines::kMulti : EditLines::kSingle; }

// A box's bytes, kept until its text changes: scripts read texts a byte at a time, and converting
// the whole text for each byte would make reading a text take time by the square of its length.
class EditByteCache : public QObject {
 public:
  explicit EditByteCache(QWidget* box) : QObject(box) {
    setObjectName(kName);
    const auto forget = [this] { valid = false; };
    if (auto* area = qobject_cast<QPlainTextEdit*>(box)) connect(area, &QPlainTextEdit::textChanged, this, forget);
    if (auto* line = qobject_cast<QLineEdit*>(box)) connect(line, &QLineEdit::textChanged, this, forget);
  }
  static EditByteCache* Of(QWidget* box) {
    return dynamic_cast<EditByteCache*>(box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }

  static constexpr const char* kName = "rokuro-edit-bytes";
  std::string bytes;
  bool valid = false;
};

EditContent ContentOf(const ControlRecord& record) {
  EditContent content;
  content.shown = ShownText(record);
  content.lines = LinesOf(record);
  content.bytes = EditBytes(record);
  return content;
}

// The characters of a multi-line box's document, without its closing paragraph end.
ShownCharacters DocumentCharacters(const QTextDocument* document) {
  return {[document](qsizetype i) { return document->characterAt(static_cast<int>(i)); },
          document->characterCount() - 1};
}

// The box's change notice goes out when the edit block closes, with the caret already in place.
void InsertIntoArea(QPlainTextEdit* area, std::string_view cp932) {
  QTextCursor cursor = area->textCursor();
  const ShownReplacement change = InsertionIntoShown(DocumentCharacters(area->document()), cursor.selectionStart(),
                                                     cursor.selectionEnd(), cp932, EditLines::kMulti);
  const QPointer<QPlainTextEdit> alive(area);
  {
    EditChangeScope scope(area, EditChange::kOwnEdit, &change);
    cursor.beginEditBlock();
    cursor.setPosition(static_cast<int>(change.from));
    cursor.setPosition(static_cast<int>(change.to), QTextCursor::KeepAnchor);
    cursor.insertText(change.text);
    QTextCursor placed(area->document());
    placed.setPosition(static_cast<int>(change.caret));
    area->setTextCursor(placed);
    cursor.endEditBlock();
  }
  if (alive) area->ensureCursorVisible();
}

// One replacement of the selection (or of nothing at the caret), one undo step.
void InsertIntoLine(QLineEdit* line, std::string_view cp932) {
  const QString text = line->text();
  const qsizetype start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
  const qsizetype end = line->hasSelectedText() ? line->selectionEnd() : start;
  const ShownReplacement change = InsertionIntoShown({[&text](qsizetype i) { return text.at(i); }, text.size()}, start,
                                                     end, cp932, EditLines::kSingle);
  if (change.to > change.from) {
    line->setSelection(static_cast<int>(change.from), static_cast<int>(change.to - change.from));
  } else {
    line->setCursorPosition(static_cast<int>(change.from));
  }
  const QPointer<QLineEdit> alive(line);
  {
    EditChangeScope scope(line, EditChange::kOwnEdit);
    line->insert(change.text);
  }
  // The change notice ran a section that may have removed the box.
  if (alive) line->setCursorPosition(static_cast<int>(change.caret));
}

}  // namespace

QString ShownTextOf(const QWidget* box) {
  if (const auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->document()->toRawText();
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  return {};
}

void AttachEditByteCache(QWidget* box) {
  if (box && !EditByteCache::Of(box)) new EditByteCache(box);
}

std::string EditBytes(const ControlRecord& record) {
  QWidget* box = record.widget.data();
  if (!MultiLine(record) && !SingleLine(record)) return {};
  AttachEditByteCache(box);
  EditByteCache* cache = EditByteCache::Of(box);
  if (!cache->valid) {
    cache->bytes = EditTextBytes(ShownText(record), LinesOf(record));
    cache->valid = true;
  }
  return cache->bytes;
}

void InsertIntoEditWidget(QWidget* box, std::string_view cp932) {
  if (auto* area = qobject_cast<QPlainTextEdit*>(box)) InsertIntoArea(area, cp932);
  if (auto* line = qobject_cast<QLineEdit*>(box)) InsertIntoLine(line, cp932);
}

void InsertIntoEdit(const ControlRecord& record, std::string_view cp932) {
  InsertIntoEditWidget(record.widget.data(), cp932);
}

void SetEditBytes(ControlRecord& record, std::string_view cp932) {
  const QPointer<QWidget> alive(record.widget);
  EditChangeScope scope(alive, EditChange::kWholeText);
  if (QPlainTextEdit* area = MultiLine(record)) area->setPlainText(ShownEditText(cp932, EditLines::kMulti));
  if (QLineEdit* line = SingleLine(record)) line->setText(ShownEditText(cp932, EditLines::kSingle));
  // The change notice ran a section that may have dropped the record meanwhile.
  if (alive && record.widget == alive) record.modified = false;
}

bool EditBoxHolds(const ControlRecord& record, std::string_view cp932) {
  const QLineEdit* line = SingleLine(record);
  // Every character the box shows stands for one byte or more.
  if (!line || cp932.size() <= static_cast<size_t>(line->maxLength())) return true;
  return ShownEditText(cp932, EditLines::kSingle).size() <= line->maxLength();
}

ByteSelection EditSelection(const ControlRecord& record) {
  qsizetype start = 0, end = 0;
  if (const QPlainTextEdit* area = MultiLine(record)) {
    start = area->textCursor().selectionStart();
    end = area->textCursor().selectionEnd();
  } else if (const QLineEdit* line = SingleLine(record)) {
    start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    end = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
  } else {
    return {};
  }
  const EditContent content = ContentOf(record);
  return {content.OffsetAt(start), content.OffsetAt(end)};
}

void SelectEditBytes(const ControlRecord& record, int64_t anchor, int64_t caret) {
  const EditContent content = ContentOf(record);
  const qsizetype from = content.IndexAt(anchor);
  const qsizetype to = content.IndexAt(caret);
  if (QPlainTextEdit* area = MultiLine(record)) {
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(static_cast<int>(from));
    cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
  } else if (QLineEdit* line = SingleLine(record)) {
    if (from == to) {
      line->deselect();
      line->setCursorPosition(static_cast<int>(to));
    } else {
      line->setSelection(static_cast<int>(from), static_cast<int>(to - from));
    }
  }
}

void DeselectEdit(const ControlRecord& record) {
  if (QPlainTextEdit* area = MultiLine(record)) {
    QTextCursor cursor = area->textCursor();
    cursor.clearSelection();
    area->setTextCursor(cursor);
  } else if (QLineEdit* line = SingleLine(record)) {
    const int caret = line->cursorPosition();
    line->deselect();
    line->setCursorPosition(caret);
  }
}

void ScrollToEditCaret(const ControlRecord& record) {
  if (QPlainTextEdit* area = MultiLine(record)) area->ensureCursorVisible();
  // A line edit keeps its caret in view by itself.
}

// Copies go out in both clipboard forms; a paste takes the bytes an edit box put there, else the
// platform's text. Cutting and clearing are the insertion of nothing, so that bytes that come to
// meet (a lone 13 and 10, a lead byte and its second byte) make one character.
void RunEditOperation(const ControlRecord& record, EditOperationCode code) {
  QPlainTextEdit* area = MultiLine(record);
  QLineEdit* line = SingleLine(record);
  if (!area && !line) return;
  const bool selected = area ? area->textCursor().hasSelection() : line->hasSelectedText();
  const auto copy = [&] {
    if (!selected) return;
    if (area) {
      area->copy();
    } else {
      QGuiApplication::clipboard()->setMimeData(EditClipboardData(line->selectedText(), EditLines::kSingle));
    }
  };
  switch (code) {
    case kEditCopy: copy(); break;
    case kEditCut:
      copy();
      if (selected) InsertIntoEdit(record, {});
      break;
    case kEditPaste: {
      EditChangeScope scope(record.widget, EditChange::kOwnEdit);
      if (area) {
        area->paste();
      } else if (const auto bytes = EditClipboardBytes(QGuiApplication::clipboard()->mimeData())) {
        InsertIntoEdit(record, *bytes);
      } else {
        line->paste();
      }
      break;
    }
    case kEditClear:
      if (selected) InsertIntoEdit(record, {});
      break;
    case kEditSelectAll: area ? area->selectAll() : line->selectAll(); break;
    case kEditUndo: UndoEditBox(record.widget); break;
  }
}

void InsertIntoControl(std::string_view name, std::string_view cp932) {
  const ControlRecord* record = FindControlRecord(name);
  if (record && InFamily(record->kind, KindFamily::kEdit)) InsertIntoEdit(*record, cp932);
}

}  // namespace rokuro
