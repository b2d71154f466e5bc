// The edit boxes' one-step undo: what one edit is (a run of typing, one insertion by a command),
// undo twice bringing the edit back, the keys and the menu entry, and a box keeping no longer
// history than that however much is typed into it.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "controls/edit_text.h"
#include "controls/edit_undo.h"
#include "controls_fixture.h"
#include "engine/error_number.h"

namespace rokuro::testing {
namespace {

const char* const kBoxes[] = {"area", "line"};

class EditUndoTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Add(100, "area");
    Add(101, "line");
    Create();
    Activate();
  }

  ControlRecord& Record(std::string_view name) { return controls.records[name == "area" ? 0 : 1]; }
  QWidget* Box(std::string_view name) { return Record(name).widget.data(); }
  std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }
  std::string Text(std::string_view name) { return EditBytes(Record(name)); }
  // Qt's own context menu of the box, as a right click shows it.
  std::unique_ptr<QMenu> StandardMenu(std::string_view name) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(Box(name)))
      return std::unique_ptr<QMenu>(area->createStandardContextMenu());
    return std::unique_ptr<QMenu>(qobject_cast<QLineEdit*>(Box(name))->createStandardContextMenu());
  }
  void Undo(std::string_view name) { Run("UndoEdit", Quoted(name)); }
  // The user types into the box with the caret at byte `caret` of `start`.
  void TypeAt(std::string_view name, std::string_view start, int caret, const char* keys) {
    Run("AllClearEdit", Quoted(name));
    Run("SetEditText", Quoted(name) + ",\"" + std::string(start) + "\"");
    Run("SetEditCursol", Quoted(name) + "," + std::to_string(caret) + "," + std::to_string(caret));
    Box(name)->setFocus();
    Keys(name, keys);
  }
  // One key at a time, with the events between keys handled as a person's typing lets them be.
  void Keys(std::string_view name, std::string_view keys) {
    for (const char key : keys) {
      QTest::keyClicks(Box(name), QString(QLatin1Char(key)));
      QCoreApplication::processEvents();
    }
  }
  void Press(std::string_view name, QKeySequence::StandardKey key) {
    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(Box(name), combination.key(), combination.keyboardModifiers());
  }
};

// Each row: a start text, the caret, the keys, the text after one undo.
TEST_F(EditUndoTest, TypingUpToACaretMoveIsOneEdit) {
  struct Case {
    const char* start;
    int caret;
    const char* keys;
    const char* afterUndo;
  } cases[] = {
      {"x", 1, "abc", "x"},           // a run of keys at the end
      {"xy", 1, "abc", "xy"},         // in the middle
      {"aa", 1, "aa", "aa"},          // repeated letters, where the change could stand at several places
      {"x", 1, "abc\b\b\b", "xabc"},  // backspaces one after another are one edit of their own
  };
  for (const char* box : kBoxes) {
    for (const Case& c : cases) {
      TypeAt(box, c.start, c.caret, c.keys);
      Undo(box);
      EXPECT_EQ(Text(box), c.afterUndo) << box << " " << c.keys;
    }
    // A caret moved by keys ends the run, even when it comes back: only what came after it goes.
    TypeAt(box, "x", 1, "ab");
    QTest::keyClick(Box(box), Qt::Key_Left);
    QTest::keyClick(Box(box), Qt::Key_Right);
    Keys(box, "c");
    Undo(box);
    EXPECT_EQ(Text(box), "xab") << box;
  }
}

// Undo swaps the text with the one before the edit, so that a second undo brings the edit back;
// insertions by commands are one edit each; setting the whole text leaves nothing to undo.
TEST_F(EditUndoTest, UndoTwiceRedoesAndCommandsMakeOneEditEach) {
  for (const char* box : kBoxes) {
    TypeAt(box, "one ", 4, "two");
    Undo(box);
    EXPECT_EQ(Text(box), "one ") << box;
    EXPECT_EQ(Value("GetEditCursolEnd", Quoted(box)), 4) << box;
    Undo(box);
    EXPECT_EQ(Text(box), "one two") << box;
    EXPECT_EQ(Value("GetEditCursolStart", Quoted(box)), 4) << box << ": the restored part is selected";
    EXPECT_EQ(Value("GetEditCursolEnd", Quoted(box)), 7) << box;

    Run("SetEditText", Quoted(box) + ",\"a\"");
    Run("SetEditText", Quoted(box) + ",\"b\"");
    Undo(box);
    EXPECT_EQ(Text(box), "one a") << box << ": the insertion took the selection";

    SetEditBytes(Record(box), "whole");
    Undo(box);
    EXPECT_EQ(Text(box), "whole") << box;
    EXPECT_FALSE(CanUndoEditBox(Box(box)));
    EXPECT_EQ(TakeError(), kNoError);
  }
}

// The platform's undo key undoes, its redo key takes back an undo, and the menu's Undo entry is the
// same undo; the menu has no Redo entry.
TEST_F(EditUndoTest, KeysAndMenuReachTheSameUndo) {
  for (const char* box : kBoxes) {
    TypeAt(box, "", 0, "abc");
    Press(box, QKeySequence::Undo);
    EXPECT_EQ(Text(box), "") << box;
    Press(box, QKeySequence::Redo);
    EXPECT_EQ(Text(box), "abc") << box;
    Press(box, QKeySequence::Redo);
    EXPECT_EQ(Text(box), "abc") << box << ": redo acts only after an undo";

    const std::unique_ptr<QMenu> menu = StandardMenu(box);
    UseOwnUndo(menu.get(), Box(box));
    QAction* undo = menu->actions().at(0);
    EXPECT_TRUE(undo->isEnabled()) << box;
    EXPECT_TRUE(menu->actions().at(1)->isSeparator()) << box << ": no Redo entry";
    undo->trigger();
    EXPECT_EQ(Text(box), "") << box;
  }
}

// However long the user types and the script inserts, Qt holds no history of its own: the box's
// memory stays bounded by its text and the one text before its last edit.
TEST_F(EditUndoTest, NoHistoryGrowsWithTyping) {
  for (const char* box : kBoxes) {
    TypeAt(box, "", 0, "");
    for (int round = 0; round < 200; ++round) {
      QTest::keyClicks(Box(box), "typed");
      QTest::keyClick(Box(box), Qt::Key_Backspace);
      QTest::keyClick(Box(box), Qt::Key_Home);
      Run("SetEditText", Quoted(box) + ",\"x\"");
    }
    QCoreApplication::processEvents();
    if (auto* area = qobject_cast<QPlainTextEdit*>(Box(box))) {
      EXPECT_FALSE(area->document()->isUndoRedoEnabled());
      EXPECT_EQ(area->document()->availableUndoSteps(), 0);
    } else {
      auto* line = qobject_cast<QLineEdit*>(Box(box));
      EXPECT_FALSE(line->isUndoAvailable());
      EXPECT_FALSE(line->isRedoAvailable());
    }
    const std::string full = Text(box);
    Undo(box);
    EXPECT_EQ(Text(box), full.substr(1)) << box << ": the last insertion is still undone";
  }
}

}  // namespace
}  // namespace rokuro::testing
