// Edit-box commands: texts built by insertion, byte positions, reading, searching, the selection,
// the modified flag, undo and the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/notifications.h"
#include "controls_fixture.h"
#include "engine/error_number.h"
#include "engine/evaluator.h"
#include "engine/variable_store.h"

namespace rokuro::testing {
namespace {

class EditTest : public ControlsTest {
 protected:
  // Box 0 multi-line, box 1 single-line, 2 a label.
  void SetUp() override {
    // Box 0 is multi-line with the caption "old text", box 1 is single-line, and 2 is a label.
    ControlsTest::SetUp();
    Add(100, "area", "old text");
    Add(101, "line");
    Add(60, "label");
    Create();
  }

  // The box's bytes read as scripts read them, one GetEditCode at a time.
  std::string BytesOf(std::string_view box) {
    const std::string quoted = "\"" + std::string(box) + "\"";
    std::string bytes;
    const int length = static_cast<int>(Value("GetEditLength", quoted));
    for (int i = 0; i < length; ++i) {
      // GetEditCode gives a signed byte, such as 0x82 read as -126, and the cast to char gives the
      // same byte back.
      bytes += static_cast<char>(static_cast<int>(Value("GetEditCode", quoted + "," + std::to_string(i))));
    }
    // A read that raised an error fails the test here, and the error is cleared for the next
    // check.
    EXPECT_EQ(TakeError(), kNoError);
    return bytes;
  }
  void SetText(std::string_view box, std::string_view text) {
    // SetEditText inserts at the caret, so the box is cleared first to hold only the text.
    Run("AllClearEdit", "\"" + std::string(box) + "\"");
    Run("SetEditText", "\"" + std::string(box) + "\",\"" + std::string(text) + "\"");
  }
  QPlainTextEdit* Area() { return WidgetOf<QPlainTextEdit>(0); }
  QLineEdit* Line() { return WidgetOf<QLineEdit>(1); }
};

// A script builds a text at the caret, as the built-in application writes its generated source.
TEST_F(EditTest, ScriptBuildsTextByInsertion) {
  // Traced: "PAINT", then SetEditCodeRet adds 13 10, then "{". 3.999 with 2 places gives "4.00",
  // 13 and 10 give a line end, and -1 as 16 digits gives "ffffffff". Code 34 gives a quote, while
  // 256 inserts nothing. -0.25 with 0 places gives "-0".
  Load(R"(Build{AllClearEdit("area");SetEditText("area","PAINT");SetEditCodeRet("area");SetEditText("area","{");)"
       R"(SetEditData("area",3.999,2);SetEditCode("area",13);SetEditCode("area",10);SetEditData16("area",-1);)"
       R"(SetEditCode("area",34);SetEditCode("area",256);SetEditData("area",-0.25,0);n=GetEditLength("area");})");
  RunSection(&window, "Build");
  ASSERT_EQ(TakeError(), kNoError);
  const std::string expected = "PAINT\r\n{4.00\r\nffffffff\"-0";
  EXPECT_EQ(BytesOf("area"), expected);
  // 5+2+1+4+2+8+1+2 = 25 bytes.
  EXPECT_EQ(*variables.Element(variables.Find("n"), 0, 0), expected.size());
  EXPECT_EQ(Area()->blockCount(), 3) << "13 then 10 make one line end";
  // After the insertions, the caret and the selection stand at the end, byte 25.
  EXPECT_EQ(Value("GetEditCursolStart", R"("area")"), expected.size());
  EXPECT_EQ(Value("GetEditCursolEnd", R"("area")"), expected.size());

  Run("AllClipEdit", R"("area")");
  // On the clipboard each 13 10 pair becomes one "\n".
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"PAINT\n{4.00\nffffffff\"-0"_qs);
}

TEST_F(EditTest, InsertionReportsUpdateThenChange) {
  notices.clear();
  Run("SetEditText", R"("line","x")");
  EXPECT_EQ(notices, (std::vector<Notice>{{1, kNotifyUpdate}, {1, kNotifyChange}}));
}

// The section that a change runs sees the text and the caret after the insertion.
TEST_F(EditTest, ChangeNoticeSeesTheFinishedInsertion) {
  double caretSeen = -1;
  controls.notify = [&](int index, int code) {
    // The notice handler asks for the caret while the change is being reported.
    if (index == 0 && code == kNotifyChange) caretSeen = Value("GetEditCursolEnd", R"("area")");
  };
  SetText("area", "abc");
  // 3 means the caret had already moved past "abc" when the change was reported.
  EXPECT_EQ(caretSeen, 3);
}

TEST_F(EditTest, CodesAndPositionsCountBytes) {
  // "あ" is two bytes, so the shown two characters count as 3.
  SetText("area", "\x82\xa0z");  // "あz"
  EXPECT_EQ(Value("GetEditLength", R"("area")"), 3);
  EXPECT_EQ(Value("GetEditCode", R"("area",0)"), static_cast<int8_t>(0x82));
  EXPECT_EQ(Value("GetEditCode", R"("area",2)"), 'z');
  for (const char* args : {R"("area",-1)", R"("area",3)"}) {
    // Both -1 and 3, one past the last byte, give 0 and kErrRange.
    EXPECT_EQ(Value("GetEditCode", args), 0);
    EXPECT_EQ(TakeError(), kErrRange) << args;
  }
}

TEST_F(EditTest, GetEditTextCopiesAByteRange) {
  SetText("line", "abcde");
  struct Case {
    const char* args;
    const char* inserted;
    uint8_t error;
  };
  // The end is inclusive: 0,0 copies one byte. An end past the text stops at the last byte, and a
  // start at the length copies nothing without an error. A start above the end, a negative start
  // and a destination that is no edit box all fail.
  const Case cases[] = {
      {R"("line",2,1000,"area")", "cde", kNoError}, {R"("line",5,9,"area")", "", kNoError},
      {R"("line",0,0,"area")", "a", kNoError},      {R"("line",3,2,"area")", "", kErrRange},
      {R"("line",-1,2,"area")", "", kErrRange},     {R"("line",0,2,"label")", "", kErrControlKind},
  };
  for (const Case& c : cases) {
    Run("AllClearEdit", R"("area")");
    Run("GetEditText", c.args);
    EXPECT_EQ(TakeError(), c.error) << c.args;
    EXPECT_EQ(BytesOf("area"), c.inserted) << c.args;
  }
  // Bytes 0..1, "ab", are appended at the caret, which stands at the end after SetText.
  Run("GetEditText", R"("line",0,1,"line")");
  EXPECT_EQ(BytesOf("line"), "abcdeab") << "source and destination may be one box";
}

TEST_F(EditTest, CompareAndSearch) {
  SetText("line", "abcabc");
  struct Case {
    const char* function;
    const char* args;
    double value;
  };
  // CompEditText gives 1 only where the bytes match at the position. A position at or past the
  // end, a negative one and an empty text give 0. SearchEditText gives the first match at or after
  // the start, or -1, also for a negative start or an empty text.
  const Case cases[] = {
      {"CompEditText", R"("line",2,"ca")", 1},       {"CompEditText", R"("line",4,"bcx")", 0},
      {"CompEditText", R"("line",6,"a")", 0},        {"CompEditText", R"("line",-1,"a")", 0},
      {"CompEditText", R"("line",0,"")", 0},         {"SearchEditText", R"("line",1,"abc")", 3},
      {"SearchEditText", R"("line",0,"abcabc")", 0}, {"SearchEditText", R"("line",4,"abc")", -1},
      {"SearchEditText", R"("line",3,"abc")", 3},    {"SearchEditText", R"("line",-2,"abc")", -1},
      {"SearchEditText", R"("line",0,"")", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.function, c.args), c.value) << c.function << "(" << c.args << ")";
  EXPECT_EQ(TakeError(), kNoError);
}

// A position computed by another value function: the box's command gives its own value, and 0 where
// it fails or finds nothing, never the number the inner call left.
TEST_F(EditTest, PositionsFromNestedValueFunctions) {
  SetText("area", "abcdef");
  struct Case {
    const char* expression;
    double value;
    uint8_t error;
  };
  // fix(99) is past the text, so GetEditCode gives 0 with kErrRange. fix(9) makes CompEditText
  // give 0 with no error.
  const Case cases[] = {
      {R"(GetEditCode("area",fix(99)))", 0, kErrRange},   {R"(CompEditText("area",fix(9),"cd"))", 0, kNoError},
      {R"(CompEditText("area",fix(2),""))", 0, kNoError}, {R"(CompEditText("area",fix(2),"cd"))", 1, kNoError},
      {R"(GetEditCode("area",fix(1)))", 'b', kNoError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(&window, c.expression), c.value) << c.expression;
    EXPECT_EQ(TakeError(), c.error) << c.expression;
  }
}

// "ア" is 83 41, its second byte an "A": the search steps over it by characters.
TEST_F(EditTest, SearchDoesNotMatchInsideADoubleByteCharacter) {
  SetText("line",
          "\x83\x41"
          "A");
  // The match at byte 1, the second half of "ア", is stepped over, so the search gives 2.
  EXPECT_EQ(Value("SearchEditText", R"("line",0,"A")"), 2);
}

TEST_F(EditTest, SelectionByBytePositions) {
  SetText("area",
          "ab\x82\xa0"
          "cd");  // a b あ c d: 6 bytes
  struct Case {
    const char* args;
    double start, end;
    int caretIndex;  // where the caret stands in the shown text
  };
  // A negative start means the end of the text, 6. A negative end also means 6. The pair is
  // reported in order, and the caret stands at the second argument: for 5,2 it stands at byte 2.
  // Byte 3 falls inside "あ" (bytes 2 and 3) and moves back to 2. A shown index counts "あ" as one
  // character.
  const Case cases[] = {
      {R"("area",-1,0)", 6, 6, 5}, {R"("area",2,5)", 2, 5, 4}, {R"("area",5,2)", 2, 5, 2},
      {R"("area",1,-1)", 1, 6, 5}, {R"("area",3,3)", 2, 2, 2}, {R"("area",-5,1)", 1, 6, 1},
  };
  for (const Case& c : cases) {
    Run("SetEditCursol", c.args);
    EXPECT_EQ(Value("GetEditCursolStart", R"("area")"), c.start) << c.args;
    EXPECT_EQ(Value("GetEditCursolEnd", R"("area")"), c.end) << c.args;
    EXPECT_EQ(Area()->textCursor().position(), c.caretIndex) << c.args;
  }
}

TEST_F(EditTest, InsertionReplacesTheSelection) {
  SetText("line", "abcdef");
  Run("SetEditCursol", R"("line",1,3)");
  Run("SetEditText", R"("line","XY")");
  EXPECT_EQ(BytesOf("line"), "aXYdef");
  // The caret follows the inserted "XY", at byte 3.
  EXPECT_EQ(Value("GetEditCursolStart", R"("line")"), 3);
  Run("SetEditCursol", R"("line",0,6)");
  // 512 inserts no byte, yet the whole selection 0..6 is removed.
  Run("SetEditCode", R"("line",512)");
  EXPECT_EQ(BytesOf("line"), "") << "inserting nothing still replaces the selection";
}

TEST_F(EditTest, GetEditDataReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading spaces are skipped and anything after the number is ignored. Text without a number
  // gives 0 with no error, a bare "e" ends the number, and "d" works as an exponent, so "1d2" is
  // 100.
  const Case cases[] = {{"1.0", 1}, {"  -2.5e1x", -25}, {"abc", 0}, {".5", 0.5}, {"7e", 7}, {"1d2", 100}, {"+3", 3}};
  for (const Case& c : cases) {
    SetText("line", c.text);
    EXPECT_EQ(Value("GetEditData", R"("line")"), c.value) << c.text;
  }
  EXPECT_EQ(TakeError(), kNoError);
}

TEST_F(EditTest, ModifiedFlag) {
  // The caption "old text" that the box was created with does not count as a change.
  EXPECT_EQ(Value("GetEditChange", R"("area")"), 0) << "the caption is no change";
  Run("SetEditText", R"("area","x")");
  EXPECT_EQ(Value("GetEditChange", R"("area")"), 1);
  Run("SetEditNoChange", R"("area")");
  EXPECT_EQ(Value("GetEditChange", R"("area")"), 0);
  Activate();
  Line()->setFocus();
  EXPECT_EQ(BytesOf("line"), "");
  QTest::keyClicks(Line(), "typed");
  EXPECT_EQ(Value("GetEditChange", R"("line")"), 1);
  EXPECT_EQ(BytesOf("line"), "typed") << "typing is read at once";
}

TEST_F(EditTest, UndoTakesBackTheLastInsertion) {
  SetText("area", "one");
  Run("SetEditText", R"("area","two")");
  // Only "two" is taken back; the "one" inserted before it stays.
  Run("UndoEdit", R"("area")");
  EXPECT_EQ(BytesOf("area"), "one");
}

TEST_F(EditTest, CutAndPasteThroughTheClipboard) {
  SetText("area", "ab");
  Run("SetEditCodeRet", R"("area")");
  Run("SetEditText", R"("area","cd")");
  // The bytes are a b 13 10 c d. The selection 1..5 ends before byte 5, so it holds b 13 10 c,
  // which goes to the clipboard as "b\nc".
  Run("SetEditCursol", R"("area",1,5)");
  Run("CutEdit", R"("area")");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"b\nc"_qs);
  EXPECT_EQ(BytesOf("area"), "ad");
  Run("SetEditCursol", R"("area",-1,0)");
  // The paste at the end turns "\n" back into 13 10.
  Run("PasteEdit", R"("area")");
  EXPECT_EQ(BytesOf("area"), "adb\r\nc");
  // Pasting into the single-line box raises no error.
  Run("PasteEdit", R"("line")");
  EXPECT_EQ(TakeError(), kNoError);
}

// A lone 13 and a lone 10 that come together, by insertion or by clearing what stood between them,
// make one line end.
TEST_F(EditTest, LoneLineEndBytesJoin) {
  SetText("area", "a");
  Run("SetEditCode", R"("area",13)");
  Run("SetEditText", R"("area","x")");
  Run("SetEditCode", R"("area",10)");
  Run("SetEditText", R"("area","b")");
  EXPECT_EQ(BytesOf("area"), "a\rx\nb");
  // A 13 and a 10 apart make no line end, so the text is one block.
  EXPECT_EQ(Area()->blockCount(), 1);
  Run("SetEditCursol", R"("area",2,3)");
  Run("ClearEdit", R"("area")");
  // Clearing byte 2, the "x", brings 13 and 10 together into one line end, and the text becomes
  // two blocks.
  EXPECT_EQ(BytesOf("area"), "a\r\nb");
  EXPECT_EQ(Area()->blockCount(), 2);
  // The byte position 2 would split the joined pair, so the caret is reported at 1.
  EXPECT_EQ(Value("GetEditCursolEnd", R"("area")"), 1) << "the caret stands before the line end";
}

TEST_F(EditTest, ClipboardCommandsOnOtherControlsDoNothing) {
  SetText("line", "keep");
  QGuiApplication::clipboard()->setText(u"clip"_qs);
  Run("AllClipEdit", R"("label")");
  EXPECT_EQ(TakeError(), kNoError);
  // AllClipEdit on a label leaves the clipboard as it was and raises no error.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"clip"_qs);
}

}  // namespace
}  // namespace rokuro::testing
