// Lookup, kind families, text resolution and the commands on buttons, lists, scroll bars, fonts and
// message boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "controls/bitmap_button.h"
#include "controls_fixture.h"
#include "engine/error_number.h"

namespace rokuro::testing {
namespace {

using CommandsTest = ControlsTest;

QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// Each case runs one command and takes the error right after it, so an error from one case cannot
// carry into the next; the failing case is named by its command and arguments.
TEST_F(CommandsTest, LookupAndKindFailures) {
  Add(0, "push");
  Add(60, "label");
  Add(100, "area");
  Add(33, "combo");
  Create();
  struct Case {
    const char* command;
    const char* args;
    uint8_t error;
  };
  // A name that is not a control fails as kErrNoControl even when it is "FILE_NAME", which only
  // text resolution knows. For two-name commands, a missing second name is reported before the
  // first control's wrong kind, as "label","missing" shows. SetControlSize and CutEdit accept any
  // kind.
  const Case cases[] = {
      {"SetControlSize", R"("missing",1,2,3,4)", kErrNoControl},
      {"SetButtonText", R"("FILE_NAME","x")", kErrNoControl},
      {"SetControlSize", R"("label",1,2,3,4)", kNoError},
      {"GetButtonCheck", R"("push")", kErrControlKind},
      {"SetButtonCheck", R"("label",1)", kErrControlKind},
      {"SetListText", R"("area","x")", kErrControlKind},
      {"SetScrollPos", R"("combo",1)", kErrControlKind},
      {"SetEditText", R"("combo","x")", kErrControlKind},
      {"GetEditData", R"("area")", kErrControlKind},
      {"GetListText", R"("combo","missing")", kErrNoControl},
      {"GetListText", R"("combo","area")", kErrControlKind},
      {"GetComboText", R"("label","missing")", kErrNoControl},
      {"CutEdit", R"("label")", kNoError},
      {"AllClearEdit", R"("missing")", kErrNoControl},
  };
  for (const Case& c : cases) {
    Run(c.command, c.args);
    EXPECT_EQ(TakeError(), c.error) << c.command << "(" << c.args << ")";
  }
}

// Lookup stops at the first record of a name; later ones (often labels all named " ") are not reached.
TEST_F(CommandsTest, SharedNameReachesTheFirstControl) {
  Add(60, " ");
  Add(60, " ");
  Create();
  // The height argument 20 reaches both the record and the widget's pixel size, and the weight
  // argument 2 is expected to become QFont::Black.
  Run("SetControlFont", R"(" ","FACE",10,20,2)");
  EXPECT_EQ(controls.records[0].fontHeight, 20);
  EXPECT_EQ(controls.records[0].widget->font().pixelSize(), 20);
  EXPECT_EQ(controls.records[0].widget->font().weight(), QFont::Black);
  // 12 is the font height that every created control gets, so the second record was not touched.
  EXPECT_EQ(controls.records[1].fontHeight, 12);
}

// A single-line box's name stands for its text; any other control's name and an unknown text stay.
TEST_F(CommandsTest, ListTextResolvesControlNamesAndFileName) {
  Add(33, "Kado");
  // Kind 101 is a single-line QLineEdit; its caption "7" is the text that its name resolves to.
  Add(101, "ID_sub", "7");
  // Kind 100 is a multi-line box, so "area" is added as the literal word.
  Add(100, "area", "8");
  Create();
  Run("SetListText", R"("Kado","ID_sub")");
  Run("SetListText", R"("Kado","area")");
  Run("SetListText", R"("Kado","nothing")");
  // ControlsHost turns "FILE_NAME" into kCurrentFileName.
  Run("SetListText", R"("Kado","FILE_NAME")");
  EXPECT_EQ(TakeError(), kNoError);
  QComboBox* combo = WidgetOf<QComboBox>(0);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, (QStringList{"7", "area", "nothing", QString::fromUtf8(kCurrentFileName)}));
  EXPECT_EQ(Value("GetListPos", R"("Kado")"), -1) << "adding selects nothing";
  // Adding items by program sends no notices.
  EXPECT_TRUE(notices.empty());
}

// Kinds 40 and 30 keep their items sorted, with "A" before "a". Kind 41 keeps the order of
// insertion: b, A, c, a.
TEST_F(CommandsTest, SortedListsPlaceItemsInOrder) {
  Add(40, "sorted");
  Add(41, "plain");
  Add(30, "sortedCombo");
  Create();
  for (const char* item : {"b", "A", "c", "a"}) {
    Run("SetListText", std::string("\"sorted\",\"") + item + "\"");
    Run("SetListText", std::string("\"plain\",\"") + item + "\"");
    Run("SetListText", std::string("\"sortedCombo\",\"") + item + "\"");
  }
  EXPECT_EQ(Items(WidgetOf<QListWidget>(0)), (QStringList{"A", "a", "b", "c"}));
  EXPECT_EQ(Items(WidgetOf<QListWidget>(1)), (QStringList{"b", "A", "c", "a"}));
  // Only the first item of the sorted combo is checked: "A" leads even though "b" was added first.
  EXPECT_EQ(WidgetOf<QComboBox>(2)->itemText(0), u"A"_qs);
}

TEST_F(CommandsTest, ListSelectionByProgram) {
  Add(33, "combo");
  Add(41, "list");
  Add(101, "edit");
  Create();
  for (const char* item : {"zero", "one", "two"}) {
    Run("SetListText", std::string("\"combo\",\"") + item + "\"");
    Run("SetListText", std::string("\"list\",\"") + item + "\"");
  }
  for (const char* name : {"combo", "list"}) {
    const std::string quoted = std::string("\"") + name + "\"";
    // Index 2 selects "two". The GetListText that follows inserts "two" into the edit box, once
    // per control, which gives "twotwo" at the end.
    Run("SetListPos", quoted + ",2");
    EXPECT_EQ(Value("GetListPos", quoted), 2) << name;
    Run("GetListText", quoted + ",\"edit\"");
    Run("SetListPos", quoted + ",7");
    EXPECT_EQ(Value("GetListPos", quoted), -1) << name << ": an index past the items selects none";
    Run("GetListText", quoted + ",\"edit\"");  // nothing selected: nothing inserted
    Run("SetListPos", quoted + ",0");
    // After item 0 was selected, clearing the items leaves no selection.
    Run("ClearList", quoted);
    EXPECT_EQ(Value("GetListPos", quoted), -1) << name;
  }
  EXPECT_EQ(WidgetOf<QLineEdit>(2)->text(), u"twotwo"_qs);
  EXPECT_EQ(TakeError(), kNoError);
  // Each of the two inserting GetListText calls reports an update and then a change on the edit
  // box, so 2 × 2 = 4 notices. Selections made by program report nothing.
  EXPECT_EQ(notices.size(), 4u);
  for (const Notice& notice : notices) EXPECT_EQ(notice.index, 2) << "only the edit box reports, for its insertions";
}

TEST_F(CommandsTest, ComboTextIsTheEditFieldOrTheSelectedItem) {
  Add(31, "typed");
  Add(33, "chosen");
  Add(101, "edit");
  Create();
  // The edit field is set directly on the widget, the way a user would type it, before any item
  // exists.
  WidgetOf<QComboBox>(0)->setEditText(u"abc"_qs);
  Run("SetListText", R"("typed","item")");
  EXPECT_EQ(WidgetOf<QComboBox>(0)->currentText(), u"abc"_qs) << "adding an item keeps the edit field";
  Run("SetListText", R"("chosen","first")");
  Run("SetListText", R"("chosen","second")");
  Run("SetListPos", R"("chosen",1)");
  // "typed" gives its edit field "abc" and "chosen" gives its selected item at index 1, "second".
  // Both are inserted at the caret, in this order.
  Run("GetComboText", R"("typed","edit")");
  Run("GetComboText", R"("chosen","edit")");
  EXPECT_EQ(WidgetOf<QLineEdit>(2)->text(), u"abcsecond"_qs);
}

TEST_F(CommandsTest, ButtonChecksAndTexts) {
  Add(20, "check");
  Add(15, "pushInMarkRange");
  Add(1, "bitmap", "tip");
  Add(0, "push", "old");
  Create();
  Run("SetButtonCheck", R"("check",1)");
  EXPECT_EQ(Value("GetButtonCheck", R"("check")"), 1);
  // Only 0 and 1 are taken as states.
  Run("SetButtonCheck", R"("check",2)");
  EXPECT_EQ(Value("GetButtonCheck", R"("check")"), 1) << "a state other than 0 or 1 changes nothing";
  Run("SetButtonCheck", R"("check",0)");
  EXPECT_EQ(Value("GetButtonCheck", R"("check")"), 0);
  // Kind 15 accepts the command without an error, yet reads back 0.
  Run("SetButtonCheck", R"("pushInMarkRange",1)");
  EXPECT_EQ(Value("GetButtonCheck", R"("pushInMarkRange")"), 0);
  ASSERT_NE(BitmapButtonOf(2), nullptr);
  // The face is taken before the text changes, so it can be compared after.
  const QImage face = BitmapButtonOf(2)->Image();
  Run("SetButtonText", R"("bitmap","new tip")");
  Run("SetButtonText", R"("push","new")");
  // A bitmap button's text goes to its record's caption only.
  EXPECT_EQ(controls.records[2].caption, "new tip");
  EXPECT_EQ(BitmapButtonOf(2)->Image(), face) << "a bitmap button's face stays";
  EXPECT_EQ(WidgetOf<QPushButton>(3)->text(), u"new"_qs);
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_TRUE(notices.empty());
}

TEST_F(CommandsTest, ScrollRangeAndPosition) {
  // A horizontal bar 90 wide starts with range 0..90.
  Add(70, "bar", "", 0, 0, 90, 16);
  Create();
  QScrollBar* bar = WidgetOf<QScrollBar>(0);
  // The record keeps -5 as given. GetScrollPos reports 0 instead, as the widget clamps the value.
  Run("SetScrollPos", R"("bar",-5)");
  EXPECT_EQ(controls.records[0].scrollPosition, -5);
  EXPECT_EQ(Value("GetScrollPos", R"("bar")"), 0) << "the bar keeps within its range";
  Run("SetScrollRange", R"("bar",400)");
  Run("SetScrollPos", R"("bar",300)");
  EXPECT_EQ(Value("GetScrollPos", R"("bar")"), 300);
  // Lowering the maximum below the position, from 400 to 255, pulls the position in the record and
  // in the widget down to 255.
  Run("SetScrollRange", R"("bar",255)");
  EXPECT_EQ(controls.records[0].scrollMaximum, 255);
  EXPECT_EQ(controls.records[0].scrollPosition, 255);
  EXPECT_EQ(bar->value(), 255);
  EXPECT_EQ(bar->maximum(), 255);
  // Positions set by program never call the scrolled callback.
  EXPECT_TRUE(scrolls.empty());
}

TEST_F(CommandsTest, SetControlSizeMovesOnlyTheWidget) {
  Add(0, "push", "", 5, 6, 70, 20);
  Create();
  Run("SetControlSize", R"("push",30,40,50,60)");
  EXPECT_EQ(controls.records[0].widget->geometry(), QRect(30, 40, 50, 60));
  // The record keeps its x of 5: only the widget moves.
  EXPECT_EQ(controls.records[0].x, 5);
}

// Buttons 2, 3 and 4 map to OkCancel, YesNo and YesNoCancel, and other counts such as 7 or 0 map
// to Ok. Icons 1 to 4 add an icon style, while 0 and 9 add none. Ok and Yes return 1, No returns 0
// and Cancel returns -1.
TEST_F(CommandsTest, MessBoxAnswers) {
  struct Case {
    int buttons, icon, answer;
    unsigned style;
    double value;
  };
  const Case cases[] = {
      {2, 1, kIdOk, kMbOkCancel | kMbIconExclamation, 1},
      {2, 0, kIdCancel, kMbOkCancel, -1},
      {3, 2, kIdYes, kMbYesNo | kMbIconInformation, 1},
      {3, 3, kIdNo, kMbYesNo | kMbIconQuestion, 0},
      {4, 4, kIdCancel, kMbYesNoCancel | kMbIconStop, -1},
      {4, 9, kIdNo, kMbYesNoCancel, 0},
      {7, 0, kIdOk, kMbOk, 1},
      {0, 0, kIdOk, kMbOk, 1},
  };
  Add(101, "text", "resolved");
  Create();
  for (const Case& c : cases) {
    MessageBoxRequest seen{};
    // The answerer takes the place of a shown dialog. It keeps the request for the checks and
    // returns the case's answer.
    SetMessageBoxAnswerer([&](const MessageBoxRequest& request) {
      seen = request;
      return c.answer;
    });
    // "text" resolves to its box's text "resolved", and "FILE_NAME" becomes the caption.
    EXPECT_EQ(Value("MessBox", "\"text\",\"FILE_NAME\"," + std::to_string(c.buttons) + "," + std::to_string(c.icon)),
              c.value)
        << c.buttons << " " << c.answer;
    EXPECT_EQ(seen.style, c.style);
    EXPECT_EQ(seen.owner, &frame);
    EXPECT_EQ(seen.text, u"resolved"_qs);
    EXPECT_EQ(seen.caption, QString::fromUtf8(kCurrentFileName));
  }
  // The answer comes back only as the function's value.
  EXPECT_EQ(engine.system.answer, 0) << "ANSWER does not change";
}

}  // namespace
}  // namespace rokuro::testing
