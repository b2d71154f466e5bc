// The one-step undo of edit boxes, kept beside Qt's widgets: a child object of the box holds the
// text as the last change left it and the last edit, as a change to take back.
#include "controls/edit_undo.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#include "controls/edit_encoding.h"
#include "controls/edit_text.h"

namespace rokuro {

namespace {

// Where two texts differ: `at` characters agree at the front and `tail` at the back.
struct TextDifference {
  qsizetype at = 0, tail = 0;
  qsizetype Removed(const QString& before) const { return before.size() - at - tail; }
  qsizetype Added(const QString& after) const { return after.size() - at - tail; }
};

TextDifference Difference(const QString& before, const QString& after) {
  TextDifference d;
  const qsizetype shorter = std::min(before.size(), after.size());
  while (d.at < shorter && before[d.at] == after[d.at]) ++d.at;
  while (d.tail < shorter - d.at && before[before.size() - 1 - d.tail] == after[after.size() - 1 - d.tail]) ++d.tail;
  return d;
}

// Where the same characters repeat ("a" typed into "aa"), an insertion or a removal can stand at
// several places; the caret after the change tells which one the user made, when it is one of them.
TextDifference AtCaret(TextDifference d, const QString& before, const QString& after, qsizetype caret) {
  const qsizetype removed = d.Removed(before), added = d.Added(after);
  if (removed > 0 && added > 0) return d;
  const qsizetype at = removed == 0 ? caret - added : caret;
  if (at < 0 || at > d.at) return d;
  // Moving the change to the front makes the agreeing tail longer by as much.
  const qsizetype tail = before.size() - at - removed;
  const qsizetype more = tail - d.tail;
  if (QStringView(before).mid(before.size() - tail, more) != QStringView(after).mid(after.size() - tail, more))
    return d;
  return {at, tail};
}

qsizetype CaretOf(const QWidget* box) {
  if (const auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->textCursor().position();
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->cursorPosition();
  return 0;
}

qsizetype LengthOf(const QWidget* box) {
  if (const auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->document()->characterCount() - 1;
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text().size();
  return 0;
}

}  // namespace

// The last edit: `removed` stood at `at`, and `added` characters stand there now.
struct EditStep {
  qsizetype at = 0;
  QString removed;
  qsizetype added = 0;
};

class EditUndo : public QObject {
 public:
  explicit EditUndo(QWidget* box) : QObject(box), box_(box), committed_(ShownTextOf(box)) {
    setObjectName(kName);
    if (auto* area = qobject_cast<QPlainTextEdit*>(box)) {
      area->document()->setUndoRedoEnabled(false);
      connect(area, &QPlainTextEdit::textChanged, this, &EditUndo::Changed);
      connect(area, &QPlainTextEdit::cursorPositionChanged, this, &EditUndo::CaretMoved);
    }
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
      connect(line, &QLineEdit::textChanged, this, &EditUndo::Changed);
      connect(line, &QLineEdit::cursorPositionChanged, this, &EditUndo::CaretMoved);
    }
  }

  static EditUndo* Of(QWidget* box) {
    return box ? dynamic_cast<EditUndo*>(box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) : nullptr;
  }

  bool CanUndo() const { return canUndo_; }
  bool Undone() const { return undone_; }

  // What the last edit removed goes back in place of what it added, and stays selected, so that
  // the box keeps its place; the undo is itself the last edit then.
  void Undo() {
    if (!canUndo_) return;
    const EditStep step = step_;
    const ShownReplacement back{step.at, step.at + step.added, step.removed, step.at + step.removed.size()};
    const QPointer<QWidget> alive(box_);
    const uint64_t changesBefore = changes_;
    {
      EditChangeScope scope(box_, EditChange::kUndo, &back);
      if (auto* area = qobject_cast<QPlainTextEdit*>(box_)) {
        QTextCursor cursor(area->document());
        cursor.setPosition(static_cast<int>(back.from));
        cursor.setPosition(static_cast<int>(back.to), QTextCursor::KeepAnchor);
        cursor.insertText(back.text);
      } else if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        line->setText(QString(committed_).replace(back.from, back.to - back.from, back.text));
      }
    }
    // The change notice ran a section that may have changed or removed the box meanwhile.
    if (!alive || changes_ != changesBefore + 1) return;
    if (auto* area = qobject_cast<QPlainTextEdit*>(box_)) {
      QTextCursor placed(area->document());
      placed.setPosition(static_cast<int>(back.from));
      placed.setPosition(static_cast<int>(back.caret), QTextCursor::KeepAnchor);
      area->setTextCursor(placed);
      area->ensureCursorVisible();
    } else if (auto* line = qobject_cast<QLineEdit*>(box_)) {
      if (back.text.isEmpty()) {
        line->setCursorPosition(static_cast<int>(back.from));
      } else {
        line->setSelection(static_cast<int>(back.from), static_cast<int>(back.text.size()));
      }
    }
  }

  static constexpr const char* kName = "rokuro-edit-undo";
  EditChange change = EditChange::kTyping;
  const ShownReplacement* known = nullptr;  // the change the scope makes, where its caller knows it
  bool stepTaken = false;                   // the scope's edit has already begun a step

 private:
  enum class Run { kNone, kTyping, kDeleting };

  void Changed() {
    ++changes_;
    if (change == EditChange::kWholeText) {
      canUndo_ = false;
      step_ = {};
      run_ = Run::kNone;
      committed_ = ShownTextOf(box_);
    } else if (change == EditChange::kTyping) {
      Typed(ShownTextOf(box_));
    } else if (known && !stepTaken && qobject_cast<QPlainTextEdit*>(box_)) {
      // A long text built by many insertions is not read back whole after each of them. A multi-line
      // box keeps a line break as a paragraph separator.
      const QString text = QString(known->text).replace(u'\n', QChar::ParagraphSeparator);
      if (known->from == known->to && text.isEmpty()) return;
      step_ = {known->from, committed_.mid(known->from, known->to - known->from), text.size()};
      committed_.replace(known->from, known->to - known->from, text);
      OwnEditDone();
    } else {
      const QString now = ShownTextOf(box_);
      const TextDifference d = Difference(committed_, now);
      if (d.Removed(committed_) == 0 && d.Added(now) == 0) return;
      step_ = {d.at, committed_.mid(d.at, d.Removed(committed_)), d.Added(now)};
      committed_ = now;
      OwnEditDone();
    }
    undone_ = change == EditChange::kUndo && !undone_;
    DropQtHistoryLater();
  }

  void OwnEditDone() {
    canUndo_ = true;
    stepTaken = true;
    run_ = Run::kNone;
  }

  // Keys that go on where the last ones left the caret join its edit; anything else begins one.
  void Typed(const QString& now) {
    const TextDifference d = AtCaret(Difference(committed_, now), committed_, now, CaretOf(box_));
    const qsizetype removed = d.Removed(committed_), added = d.Added(now);
    if (removed == 0 && added == 0) return;  // a notice without a change of text (a format)
    const QString removedText = committed_.mid(d.at, removed);
    if (removed == 0 && run_ == Run::kTyping && d.at == runAt_) {
      step_.added += added;
    } else if (added == 0 && run_ == Run::kDeleting && d.at + removed == runAt_) {  // backspace
      step_.at = d.at;
      step_.removed.prepend(removedText);
    } else if (added == 0 && run_ == Run::kDeleting && d.at == runAt_) {  // delete
      step_.removed.append(removedText);
    } else {
      step_ = {d.at, removedText, added};
    }
    canUndo_ = true;
    run_ = added > 0 ? Run::kTyping : Run::kDeleting;
    runAt_ = d.at + added;
    committed_ = now;
  }

  // A caret moved by a click, an arrow key or a command ends the run of typing. The notice can come
  // before the text's own, so a caret that moved with a change of length waits for the change.
  void CaretMoved() {
    if (run_ != Run::kNone && LengthOf(box_) == committed_.size() && CaretOf(box_) != runAt_) run_ = Run::kNone;
  }

  // A line edit keeps every step in a history nothing can switch off; setting the same text again
  // empties it without a change notice. It runs after the change has finished with the box.
  void DropQtHistoryLater() {
    auto* line = qobject_cast<QLineEdit*>(box_);
    if (!line || dropPending_) return;
    dropPending_ = true;
    QTimer::singleShot(0, this, [this, line] {
      dropPending_ = false;
      if (!line->isUndoAvailable() && !line->isRedoAvailable()) return;
      const int caret = line->cursorPosition();
      const int start = line->hasSelectedText() ? line->selectionStart() : caret;
      const int length = static_cast<int>(line->selectedText().size());
      // The caret comes back where it was: no move that ends a run of typing.
      const Run run = run_;
      line->setText(line->text());
      if (length == 0) {
        line->setCursorPosition(caret);
      } else if (caret == start) {
        line->setSelection(start + length, -length);
      } else {
        line->setSelection(start, length);
      }
      run_ = run;
    });
  }

  QWidget* box_;
  QString committed_;  // the text as the last change left it
  EditStep step_;      // the last edit, to be undone
  bool canUndo_ = false;
  bool undone_ = false;  // the last change undid an edit, so redo has something to bring back
  bool dropPending_ = false;
  uint64_t changes_ = 0;
  Run run_ = Run::kNone;
  qsizetype runAt_ = 0;  // where the caret stands after the run's last key
};

void AttachEditUndo(QWidget* box) {
  if (box && !EditUndo::Of(box)) new EditUndo(box);
}

void UndoEditBox(QWidget* box) {
  if (EditUndo* undo = EditUndo::Of(box)) undo->Undo();
}

bool CanUndoEditBox(QWidget* box) {
  const EditUndo* undo = EditUndo::Of(box);
  return undo && undo->CanUndo();
}

EditChangeScope::EditChangeScope(QWidget* box, EditChange change, const ShownReplacement* known)
    : undo_(EditUndo::Of(box)) {
  if (!undo_) return;
  previous_ = undo_->change;
  previousKnown_ = undo_->known;
  previousTaken_ = undo_->stepTaken;
  undo_->change = change;
  undo_->known = known;
  undo_->stepTaken = false;
}

EditChangeScope::~EditChangeScope() {
  if (!undo_) return;
  undo_->change = previous_;
  undo_->known = previousKnown_;
  undo_->stepTaken = previousTaken_;
}

bool TakeUndoKey(QWidget* box, const QKeyEvent* event) {
  EditUndo* undo = EditUndo::Of(box);
  if (!undo) return false;
  if (event->matches(QKeySequence::Undo)) {
    undo->Undo();
    return true;
  }
  if (event->matches(QKeySequence::Redo)) {
    if (undo->Undone()) undo->Undo();
    return true;
  }
  return false;
}

void UseOwnUndo(QMenu* menu, QWidget* box) {
  // Qt's menu of an editable box begins with Undo and Redo, then a separator.
  const QList<QAction*> actions = menu->actions();
  if (actions.size() < 3 || !actions[2]->isSeparator() || actions[0]->isSeparator()) return;
  delete actions[1];
  QAction* undo = actions[0];
  undo->disconnect();
  undo->setEnabled(CanUndoEditBox(box));
  const QPointer<QWidget> target(box);
  QObject::connect(undo, &QAction::triggered, undo, [target] { UndoEditBox(target); });
}

}  // namespace rokuro
