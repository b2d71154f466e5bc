// Edit boxes on QLineEdit (kind 101) and QPlainTextEdit (kind 100), through the conversions of
// edit_encoding.
#include "controls/edit_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "controls/control_lookup.h"
#include "controls/edit_encoding.h"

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

QString ShownText(const ControlRecord& record) {
  if (const QPlainTextEdit* area = MultiLine(record)) return area->document()->toRawText();
  if (const QLineEdit* line = SingleLine(record)) return line->text();
  return {};
}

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

// A lone 13 that comes to stand just before a lone 10 makes a line end with it, as the bytes say.
bool JoinLineEnd(QTextCursor& cursor, int at) {
  QTextDocument* document = cursor.document();
  if (at < 0 || at + 1 >= document->characterCount()) return false;
  if (document->characterAt(at) != kLoneCr || document->characterAt(at + 1) != kLoneLf) return false;
  cursor.setPosition(at);
  cursor.setPosition(at + 2, QTextCursor::KeepAnchor);
  cursor.insertText(QStringLiteral("\n"));
  return true;
}

// The box's change notice goes out when the edit block closes, with the caret already in place.
void InsertIntoArea(QPlainTextEdit* area, std::string_view cp932) {
  const QString text = ShownEditText(cp932, EditLines::kMulti);
  QTextCursor cursor = area->textCursor();
  const int start = cursor.selectionStart();
  cursor.beginEditBlock();
  cursor.insertText(text);
  int caret = start + static_cast<int>(text.size());
  // The pair behind the insertion first, so that the join before it keeps its place.
  if (JoinLineEnd(cursor, caret - 1)) --caret;
  if (!text.isEmpty() && JoinLineEnd(cursor, start - 1)) --caret;
  QTextCursor placed(area->document());
  placed.setPosition(caret);
  area->setTextCursor(placed);
  const QPointer<QPlainTextEdit> alive(area);
  cursor.endEditBlock();
  if (alive) area->ensureCursorVisible();
}

}  // namespace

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

void InsertIntoEdit(const ControlRecord& record, std::string_view cp932) {
  if (QPlainTextEdit* area = MultiLine(record)) InsertIntoArea(area, cp932);
  if (QLineEdit* line = SingleLine(record)) line->insert(ShownEditText(cp932, EditLines::kSingle));
}

void SetEditBytes(ControlRecord& record, std::string_view cp932) {
  const QPointer<QWidget> alive(record.widget);
  if (QPlainTextEdit* area = MultiLine(record)) area->setPlainText(ShownEditText(cp932, EditLines::kMulti));
  if (QLineEdit* line = SingleLine(record)) line->setText(ShownEditText(cp932, EditLines::kSingle));
  // The change notice ran a section that may have dropped the record meanwhile.
  if (alive && record.widget == alive) record.modified = false;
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

void RunEditOperation(const ControlRecord& record, EditOperationCode code) {
  QPlainTextEdit* area = MultiLine(record);
  QLineEdit* line = SingleLine(record);
  if (!area && !line) return;
  switch (code) {
    case kEditCopy: area ? area->copy() : line->copy(); break;
    case kEditCut: area ? area->cut() : line->cut(); break;
    case kEditPaste: area ? area->paste() : line->paste(); break;
    // Clearing is the insertion of nothing, so that a lone 13 and 10 that meet make a line end.
    case kEditClear: {
      const ByteSelection selection = EditSelection(record);
      if (selection.start != selection.end) InsertIntoEdit(record, {});
      break;
    }
    case kEditSelectAll: area ? area->selectAll() : line->selectAll(); break;
    case kEditUndo: area ? area->undo() : line->undo(); break;
  }
}

void InsertIntoControl(std::string_view name, std::string_view cp932) {
  const ControlRecord* record = FindControlRecord(name);
  if (record && InFamily(record->kind, KindFamily::kEdit)) InsertIntoEdit(*record, cp932);
}

}  // namespace rokuro
