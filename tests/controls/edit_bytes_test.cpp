// Every path into and out of an edit box keeps its bytes: codes, copies between boxes, text
// resolution, the clipboard and undo, for byte sequences that break characters in every way. The
// boxes show the characters that the bytes make whole.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "controls/edit_encoding.h"
#include "controls_fixture.h"
#include "engine/error_number.h"

namespace rokuro::testing {
namespace {

// Bytes that are no complete character, pairs with and without a character, a second code of a
// character ("≒" is 81 e0, 87 90 its second code), lead bytes before line ends, and every byte
// value but 0 in both orders.
std::vector<std::string> Sequences() {
  std::vector<std::string> sequences = {
      "\x82\xa0",                  // "あ"
      "\x82\xa0\x80\x41\xff\x82",  // a file that must come back as it is
      "\x83\x41",                  // "ア"
      "\x80\xa0\xfd\xfe\xff",
      "\x85\x40\x82\x41\x85",
      "\x87\x90\x81\xe0",
      "\x81\x81\x81",
      "\x82\r\n\x82\rA\n\xe0",
  };
  std::string up, down;
  for (int b = 1; b < 256; ++b) {
    up += static_cast<char>(b);
    down += static_cast<char>(256 - b);
  }
  sequences.push_back(up);
  sequences.push_back(down);
  return sequences;
}

std::string Quoted(std::string_view box) { return "\"" + std::string(box) + "\""; }

class EditBytesTest : public ControlsTest {
 protected:
  const char* const boxes[2] = {"area", "line"};

  void SetUp() override {
    ControlsTest::SetUp();
    Add(100, "area");
    Add(101, "line");
    Create();
  }

  QString Shown(std::string_view box) {
    const int index = box == "area" ? 0 : 1;
    if (auto* area = WidgetOf<QPlainTextEdit>(index)) return area->toPlainText();
    return WidgetOf<QLineEdit>(index)->text();
  }
  static QString ShownForBytes(std::string_view box, std::string_view bytes) {
    const QString shown = ShownEditText(bytes, box == "area" ? EditLines::kMulti : EditLines::kSingle);
    return box == "area" ? QString(shown).replace(QChar::ParagraphSeparator, u'\n') : shown;
  }

  // The box's bytes read as scripts read them, one GetEditCode at a time.
  std::string BytesOf(std::string_view box) {
    std::string bytes;
    const int length = static_cast<int>(Value("GetEditLength", Quoted(box)));
    for (int i = 0; i < length; ++i) {
      bytes += static_cast<char>(static_cast<int>(Value("GetEditCode", Quoted(box) + "," + std::to_string(i))));
    }
    EXPECT_EQ(TakeError(), kNoError);
    return bytes;
  }
  // The bytes inserted one SetEditCode at a time, as a script writes a byte file into a box.
  void Fill(std::string_view box, std::string_view bytes) {
    Run("AllClearEdit", Quoted(box));
    for (const char b : bytes) Run("SetEditCode", Quoted(box) + "," + std::to_string(static_cast<unsigned char>(b)));
  }
};

TEST_F(EditBytesTest, CodesReadBackAndShowWholeCharacters) {
  for (const std::string& bytes : Sequences()) {
    for (const char* box : boxes) {
      Fill(box, bytes);
      EXPECT_EQ(BytesOf(box), bytes) << box;
      EXPECT_EQ(Shown(box), ShownForBytes(box, bytes)) << box << ": " << bytes;
    }
  }
  Fill("line", "\x82\xa0");
  EXPECT_EQ(Shown("line"), u"\u3042"_qs) << "130 then 160 make one character";
}

// Copies of one byte at a time, and of the whole text, into the other box and into the same one;
// the two halves of "ア" copied one after the other make "ア", not an escape and an "A".
TEST_F(EditBytesTest, CopiesBetweenBoxesKeepTheBytes) {
  for (const std::string& bytes : Sequences()) {
    for (const char* source : boxes) {
      const char* destination = source == boxes[0] ? boxes[1] : boxes[0];
      Fill(source, bytes);
      Run("AllClearEdit", Quoted(destination));
      for (size_t i = 0; i < bytes.size(); ++i) {
        const std::string at = std::to_string(i);
        Run("GetEditText", Quoted(source) + "," + at + "," + at + "," + Quoted(destination));
      }
      EXPECT_EQ(BytesOf(destination), bytes) << source << " to " << destination;
      EXPECT_EQ(Shown(destination), ShownForBytes(destination, bytes)) << source << " to " << destination;
      Run("GetEditText", Quoted(source) + ",0,100000," + Quoted(source));
      EXPECT_EQ(BytesOf(source), bytes + bytes) << source;
    }
  }
  Fill("area", "\x83\x41");
  Run("AllClearEdit", R"("line")");
  Run("GetEditText", R"("area",0,0,"line")");
  Run("GetEditText", R"("area",1,1,"line")");
  EXPECT_EQ(Shown("line"), u"\u30a2"_qs);
}

// A single-line box's name stands for its bytes where a text is resolved.
TEST_F(EditBytesTest, ResolvedTextIsTheBoxsBytes) {
  for (const std::string& bytes : Sequences()) {
    Fill("line", bytes);
    Run("AllClearEdit", R"("area")");
    Run("SetEditText", R"("area","line")");
    EXPECT_EQ(BytesOf("area"), bytes);
    EXPECT_EQ(Value("CompEditText", R"("area",0,"line")"), 1);
  }
}

TEST_F(EditBytesTest, ClipboardKeepsTheBytes) {
  for (const std::string& bytes : Sequences()) {
    for (const char* source : boxes) {
      for (const char* destination : boxes) {
        Fill(source, bytes);
        Run("AllClipEdit", Quoted(source));
        Run("AllClearEdit", Quoted(destination));
        Run("PasteEdit", Quoted(destination));
        EXPECT_EQ(BytesOf(destination), bytes) << source << " to " << destination;
      }
      Run("SetEditCursol", Quoted(source) + ",0,-1");
      Run("CutEdit", Quoted(source));
      EXPECT_EQ(BytesOf(source), "") << source;
      Run("PasteEdit", Quoted(source));
      Run("PasteEdit", Quoted(source));
      EXPECT_EQ(BytesOf(source), bytes + bytes) << source;
    }
  }
}

// Undo takes back an insertion that joined bytes with their neighbours, and one that took a
// selection, to the bytes before it.
TEST_F(EditBytesTest, UndoBringsBackTheBytesBefore) {
  for (const std::string& bytes : Sequences()) {
    for (const char* box : boxes) {
      Fill(box, bytes);
      Run("SetEditCursol", Quoted(box) + ",-1,0");
      Run("SetEditCode", Quoted(box) + ",160");
      Run("UndoEdit", Quoted(box));
      EXPECT_EQ(BytesOf(box), bytes) << box;
      Run("SetEditCursol", Quoted(box) + ",1,3");
      Run("SetEditText", Quoted(box) + ",\"\x82\"");
      Run("UndoEdit", Quoted(box));
      EXPECT_EQ(BytesOf(box), bytes) << box;
      Run("AllClearEdit", Quoted(box));
      Run("SetEditCode", Quoted(box) + ",130");
      Run("UndoEdit", Quoted(box));
      EXPECT_EQ(BytesOf(box), "") << box << ": undo takes back the last insertion only";
    }
  }
}

// Positions count bytes through escapes: a selection from any byte to any other reads back as set,
// and comparing and searching find bytes that are no characters.
TEST_F(EditBytesTest, PositionsCountEscapedBytes) {
  const std::string bytes =
      "\x80\xa0\xff\x82"
      "A\xfd";  // 82 41 has no character: six escapes and letters
  for (const char* box : boxes) {
    Fill(box, bytes);
    for (int start = 0; start <= 6; ++start) {
      for (int end = start; end <= 6; ++end) {
        Run("SetEditCursol", Quoted(box) + "," + std::to_string(start) + "," + std::to_string(end));
        EXPECT_EQ(Value("GetEditCursolStart", Quoted(box)), start) << box;
        EXPECT_EQ(Value("GetEditCursolEnd", Quoted(box)), end) << box;
      }
    }
    EXPECT_EQ(Value("CompEditText", Quoted(box) + ",2,\"\xff\x82"
                                                  "A\""),
              1)
        << box;
    EXPECT_EQ(Value("SearchEditText", Quoted(box) + ",0,\"A\xfd\""), -1)
        << box << ": the A is the second byte of 82 41";
    EXPECT_EQ(Value("SearchEditText", Quoted(box) + ",0,\"\xfd\""), 5) << box;
  }
}

}  // namespace
}  // namespace rokuro::testing
