// The one-step undo of an edit box: the box remembers its last edit (where, what it removed, how much
// it added), and undo takes it back as an edit of its own, so that undoing twice brings the edit back. Typing that goes
// on at the caret (keys one after another, or backspaces one after another) is one edit; an edit insertion by a
// command, a paste and a cut are edits of their own; setting the whole text leaves nothing to undo. Qt's own undo
// history, which keeps every step for the life of the box, is switched off or emptied after each change, so a box holds
// its text and the one edit it can undo, whatever is typed into it.
#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMenu;

namespace rokuro {

class EditUndo;
struct ShownReplacement;

// Attached to a new edit box before anything else listens to its changes.
void AttachEditUndo(QWidget* box);

// Undoes the box's last edit (or the undo itself); nothing when there is none.
void UndoEditBox(QWidget* box);
bool CanUndoEditBox(QWidget* box);

// What the changes made while a scope lives are, for the box's undo.
enum class EditChange {
  kTyping,     // the user's keys: runs of typing at the caret join into one edit
  kOwnEdit,    // an edit insertion, paste or cut: one edit of its own
  kWholeText,  // the whole text set: nothing to undo afterwards
  kUndo,       // the undo itself, which can be undone in turn
};

// `known`, when given, is the change the scope makes (characters from..to give way to text), which
// the box then need not read back whole.
class EditChangeScope {
 public:
  EditChangeScope(QWidget* box, EditChange change, const ShownReplacement* known = nullptr);
  ~EditChangeScope();
  EditChangeScope(const EditChangeScope&) = delete;
  EditChangeScope& operator=(const EditChangeScope&) = delete;

 private:
  QPointer<EditUndo> undo_;
  EditChange previous_ = EditChange::kTyping;
  const ShownReplacement* previousKnown_ = nullptr;
  bool previousTaken_ = false;
};

// The platform's undo and redo keys reach the box's own undo; true when the key was one of them.
// Redo acts only right after an undo, since undoing the undo is what redo means here.
bool TakeUndoKey(QWidget* box, const QKeyEvent* event);
// Points the Undo entry of an editable box's standard context menu at the box's own undo, and
// drops Redo.
void UseOwnUndo(QMenu* menu, QWidget* box);

}  // namespace rokuro
