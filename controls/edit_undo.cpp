// The one-step undo of edit boxes, kept beside Qt's widgets: a child object of the box holds the
// text as the last change left it and the text before the last edit.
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
  if (QStringView(before).mid(before.size() - tail, more) != QStringView(after).mid(after.size() - tail, more)) return d;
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

  // The text goes back to what it was before the last edit; only the part that differs is
  // replaced, and it stays selected, so that the box keeps its place.
  void Undo() {
    if (!canUndo_) return;
    const QString restored = before_;
    const TextDifference d = Difference(committed_, restored);
    const QString part = restored.mid(d.at, d.Added(restored));
    const QPointer<QWidget> alive(box_);
    {
      EditChangeScope scope(box_, EditChange::kUndo);
      if (auto* area = qobject_cast<QPlainTextEdit*>(box_)) {
        QTextCursor cursor(area->document());
        cursor.setPosition(static_cast<int>(d.at));
        cursor.setPosition(static_cast<int>(d.at + d.Removed(committed_)), QTextCursor::KeepAnchor);
        cursor.insertText(part);
      } else if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        line->setText(restored);
      }
    }
    // The change notice ran a section that may have changed or removed the box meanwhile.
    if (!alive || ShownTextOf(alive) != restored) return;
    if (auto* area = qobject_cast<QPlainTextEdit*>(box_)) {
      QTextCursor placed(area->document());
      placed.setPosition(static_cast<int>(d.at));
      placed.setPosition(static_cast<int>(d.at + part.size()), QTextCursor::KeepAnchor);
      area->setTextCursor(placed);
      area->ensureCursorVisible();
    } else if (auto* line = qobject_cast<QLineEdit*>(box_)) {
      if (part.isEmpty()) {
        line->setCursorPosition(static_cast<int>(d.at));
      } else {
        line->setSelection(static_cast<int>(d.at), static_cast<int>(part.size()));
      }
    }
  }

  static constexpr const char* kName = "rokuro-edit-undo";
  EditChange change = EditChange::kTyping;
  bool stepTaken = false;  // the scope's edit has already begun a step

 private:
  enum class Run { kNone, kTyping, kDeleting };

  void Changed() {
    const QString now = ShownTextOf(box_);
    switch (change) {
      case EditChange::kTyping: Typed(now); break;
      case EditChange::kOwnEdit:
      case EditChange::kUndo:
        if (!stepTaken) BeginStep();
        stepTaken = true;
        run_ = Run::kNone;
        break;
      case EditChange::kWholeText:
        canUndo_ = false;
        before_.clear();
        run_ = Run::kNone;
        break;
    }
    undone_ = change == EditChange::kUndo && !undone_;
    committed_ = now;
    DropQtHistoryLater();
  }

  // Keys that go on where the last ones left the caret join its edit; anything else begins one.
  void Typed(const QString& now) {
    const TextDifference d = AtCaret(Difference(committed_, now), committed_, now, CaretOf(box_));
    const qsizetype removed = d.Removed(committed_), added = d.Added(now);
    const bool goesOn = (removed == 0 && run_ == Run::kTyping && d.at == runAt_) ||
                        (added == 0 && run_ == Run::kDeleting && (d.at == runAt_ || d.at + removed == runAt_));
    if (!goesOn) BeginStep();
    run_ = added > 0 ? Run::kTyping : Run::kDeleting;
    runAt_ = d.at + added;
  }

  void BeginStep() {
    before_ = committed_;
    canUndo_ = true;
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
      line->setText(line->text());
      if (length == 0) {
        line->setCursorPosition(caret);
      } else if (caret == start) {
        line->setSelection(start + length, -length);
      } else {
        line->setSelection(start, length);
      }
    });
  }

  QWidget* box_;
  QString committed_;  // the text as the last change left it
  QString before_;     // the text before the last edit
  bool canUndo_ = false;
  bool undone_ = false;  // the last change undid an edit, so redo has something to bring back
  bool dropPending_ = false;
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

EditChangeScope::EditChangeScope(QWidget* box, EditChange change) : undo_(EditUndo::Of(box)) {
  if (!undo_) return;
  previous_ = undo_->change;
  previousTaken_ = undo_->stepTaken;
  undo_->change = change;
  undo_->stepTaken = false;
}

EditChangeScope::~EditChangeScope() {
  if (!undo_) return;
  undo_->change = previous_;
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
