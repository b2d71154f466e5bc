// Bytes, shown texts and positions of edit boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/edit_encoding.h"

namespace rokuro {
namespace {

struct RoundTrip {
  std::string bytes;
  QString shown;
};

// "あ" is 82 a0; line ends show as line breaks, lone 13 and 10 as symbols that keep their byte.
TEST(EditEncodingTest, MultiLineTextsShowLineEndsAndKeepEveryByte) {
  const RoundTrip cases[] = {
      {"PAINT\r\n{", u"PAINT\n{"_qs},
      {"a\rb", u"a"_qs + QChar(kLoneCr) + u"b"_qs},
      {"a\nb", u"a"_qs + QChar(kLoneLf) + u"b"_qs},
      {"\r\r\n\n", QString(QChar(kLoneCr)) + u"\n"_qs + QChar(kLoneLf)},
      {"\x82\xa0\r\n\x82\xa0", u"\u3042\n\u3042"_qs},
      {"", u""_qs},
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(ShownEditText(c.bytes, EditLines::kMulti), c.shown) << c.bytes;
    EXPECT_EQ(EditTextBytes(c.shown, EditLines::kMulti), c.bytes) << c.bytes;
  }
  // The platform's other line breaks read as line ends too.
  EXPECT_EQ(EditTextBytes(u"a"_qs + QChar::ParagraphSeparator + u"b"_qs + QChar::LineSeparator, EditLines::kMulti),
            "a\r\nb\r\n");
}

TEST(EditEncodingTest, SingleLineTextsKeepLineEndCharacters) {
  EXPECT_EQ(ShownEditText("a\r\nb", EditLines::kSingle), u"a\r\nb"_qs);
  EXPECT_EQ(EditTextBytes(u"a\r\nb"_qs, EditLines::kSingle), "a\r\nb");
}

// A lead byte with no character after it shows as its escape, and the line end behind it stays.
TEST(EditEncodingTest, BrokenCharacterBeforeLineEndKeepsTheLineEnd) {
  EXPECT_EQ(ShownEditText("\x82\r\nx", EditLines::kMulti), QString(ByteEscape(0x82)) + u"\nx"_qs);
}

// "aあ<CR LF>b": bytes a=0, あ=1..2, line end=3..4, b=5; shown a=0, あ=1, line end=2, b=3.
TEST(EditEncodingTest, PositionsInsideACharacterOrLineEndGoToItsStart) {
  const std::string bytes = "a\x82\xa0\r\nb";
  const QString shown = ShownEditText(bytes, EditLines::kMulti);
  const int64_t offsets[] = {-3, 0, 1, 2, 3, 4, 5, 6, 99};
  const qsizetype indices[] = {0, 0, 1, 1, 2, 2, 3, 4, 4};
  for (size_t i = 0; i < std::size(offsets); ++i) {
    EXPECT_EQ(ShownIndexAt(shown, bytes, offsets[i], EditLines::kMulti), indices[i]) << offsets[i];
  }
  const int64_t starts[] = {0, 1, 3, 5, 6};
  for (qsizetype index = 0; index < 5; ++index) {
    EXPECT_EQ(ByteOffsetAt(shown, bytes, index, EditLines::kMulti), starts[index]) << index;
  }
}

// A character outside code page 932 is one '?' byte, a surrogate pair included.
TEST(EditEncodingTest, CharactersWithoutCodePage932FormCountOneByte) {
  const QString shown = u"x\U0001F600y"_qs;
  const std::string bytes = EditTextBytes(shown, EditLines::kSingle);
  EXPECT_EQ(bytes, "x?y");
  EXPECT_EQ(ShownIndexAt(shown, bytes, 2, EditLines::kSingle), 3);
  EXPECT_EQ(ByteOffsetAt(shown, bytes, 3, EditLines::kSingle), 2);
}

QString Escape(unsigned char byte) { return QString(ByteEscape(byte)); }

// Bytes that are no complete character show as escapes and read back as themselves; pairs the code
// page has a character for show as it. "あ" is 82 a0, "ア" 83 41, "＝" 81 81; 85 40 has no character.
TEST(EditEncodingTest, BrokenCharactersShowAsEscapesAndKeepTheirBytes) {
  const RoundTrip cases[] = {
      {"\x82\xa0", u"\u3042"_qs},
      {"\x82\xa0\x80\x41\xff\x82", u"\u3042"_qs + Escape(0x80) + u"A"_qs + Escape(0xff) + Escape(0x82)},
      {"\x83\x41", u"\u30a2"_qs},
      {"\x83", Escape(0x83)},
      {"\x80\xa0\xfd\xfe\xff", Escape(0x80) + Escape(0xa0) + Escape(0xfd) + Escape(0xfe) + Escape(0xff)},
      {"\x85\x40", Escape(0x85) + u"@"_qs},
      {"\x82\x41\x82", Escape(0x82) + u"A"_qs + Escape(0x82)},
      {"\x85\x85\x40", Escape(0x85) + Escape(0x85) + u"@"_qs},  // the second 85 is no lead byte
      {"\x81\x81\x81", u"\uff1d"_qs + Escape(0x81)},
      {"\xb1\xdf", u"\uff71\uff9f"_qs},
      // Second codes of characters: 87 90 of "≒" (81 e0), ed 40 of U+7E8A (fa 5c).
      {"\x87\x90\x81\xe0", Escape(0x87) + Escape(0x90) + u"\u2252"_qs},
      {"\x87\x90!\x81\xe0", Escape(0x87) + Escape(0x90) + u"!\u2252"_qs},
      {"\xed\x40\xfa\x5c", Escape(0xed) + u"@\u7e8a"_qs},
  };
  for (const RoundTrip& c : cases) {
    for (const EditLines lines : {EditLines::kSingle, EditLines::kMulti}) {
      EXPECT_EQ(ShownEditText(c.bytes, lines), c.shown) << c.bytes;
      EXPECT_EQ(EditTextBytes(c.shown, lines), c.bytes) << c.bytes;
    }
  }
}

// Every text of one or two bytes, and every byte after a lead byte and a line-end byte, comes back.
TEST(EditEncodingTest, EveryShortByteSequenceComesBack) {
  for (const EditLines lines : {EditLines::kSingle, EditLines::kMulti}) {
    for (int first = 0; first < 256; ++first) {
      for (int second = -1; second < 256; ++second) {
        std::string bytes(1, static_cast<char>(first));
        if (second >= 0) bytes += static_cast<char>(second);
        ASSERT_EQ(EditTextBytes(ShownEditText(bytes, lines), lines), bytes) << first << " " << second;
      }
    }
  }
}

// Escapes count one byte each wherever they stand, also two that the box shows apart though their
// bytes would make one character (as after deleting what stood between them).
TEST(EditEncodingTest, EscapesCountOneByte) {
  const QString shown = Escape(0x82) + Escape(0xa0) + u"\u3042x"_qs;
  const std::string bytes = EditTextBytes(shown, EditLines::kSingle);
  ASSERT_EQ(bytes, "\x82\xa0\x82\xa0x");
  const int64_t starts[] = {0, 1, 2, 4, 5};
  for (qsizetype index = 0; index < 5; ++index) {
    EXPECT_EQ(ByteOffsetAt(shown, bytes, index, EditLines::kSingle), starts[index]) << index;
    EXPECT_EQ(ShownIndexAt(shown, bytes, starts[index], EditLines::kSingle), index) << index;
  }
  EXPECT_EQ(ShownIndexAt(shown, bytes, 3, EditLines::kSingle), 2);
}

// An insertion into a box that shows `before`: the bytes it ends with, what the box shows then and
// where the caret stands (a byte offset).
struct Insertion {
  std::string before;
  int64_t start, end;  // byte offsets of the selection
  std::string inserted;
  std::string after;
  int64_t caret;
};

void ExpectInsertion(const Insertion& c, EditLines lines) {
  const QString shown = ShownEditText(c.before, lines);
  const qsizetype start = ShownIndexAt(shown, c.before, c.start, lines);
  const qsizetype end = ShownIndexAt(shown, c.before, c.end, lines);
  const ShownReplacement change =
      InsertionIntoShown({[&shown](qsizetype i) { return shown.at(i); }, shown.size()}, start, end, c.inserted, lines);
  const QString result = shown.left(change.from) + change.text + shown.mid(change.to);
  const std::string trace = c.before + "|" + c.inserted;
  EXPECT_EQ(EditTextBytes(result, lines), c.after) << trace;
  EXPECT_EQ(result, ShownEditText(c.after, lines)) << trace << ": characters that the bytes make show whole";
  EXPECT_EQ(ByteOffsetAt(result, c.after, change.caret, lines), c.caret) << trace;
}

TEST(EditEncodingTest, InsertedBytesJoinTheirNeighbours) {
  const Insertion cases[] = {
      {"", 0, 0, "\x82", "\x82", 1},
      {"\x82", 1, 1, "\xa0", "\x82\xa0", 2},                          // the two halves of "あ"
      {"\x83", 1, 1, "A", "\x83\x41", 2},                             // "ア", not an escape and an "A"
      {"\xa0", 0, 0, "\x82", "\x82\xa0", 0},                          // the caret inside a character goes to its start
      {"\x81\x81\x81\x81", 0, 0, "\x81", "\x81\x81\x81\x81\x81", 0},  // the pairs move along
      {"x\x80y", 1, 2, "", "xy", 1},
      {"\x82z\xa0", 1, 2, "", "\x82\xa0", 0},  // clearing brings the halves together
      {"\x82\xa0", 1, 1, "", "\x82\xa0", 0},
      {"ab", 1, 1, "\x82\xa0\x80",
       "a\x82\xa0\x80"
       "b",
       4},
      {"a\x82", 0, 2, "\x83", "\x83", 1},
  };
  for (const Insertion& c : cases) {
    for (const EditLines lines : {EditLines::kSingle, EditLines::kMulti}) ExpectInsertion(c, lines);
  }
  const Insertion lineEnds[] = {
      {"a\r", 2, 2, "\n", "a\r\n", 3},
      {"a\n", 1, 1, "\r", "a\r\n", 1},
      {"\rx\n", 1, 2, "", "\r\n", 0},
      {"\x82\r", 1, 1, "\xa0", "\x82\xa0\r", 2},
  };
  for (const Insertion& c : lineEnds) ExpectInsertion(c, EditLines::kMulti);
}

// Every insertion of up to two bytes into every text of up to three (four bytes in all), from a few
// bytes that meet in all ways (lead and second bytes, pairs with and without a character, second
// codes, bytes of no character, line-end bytes), keeps the bytes and shows the text as it would show
// when set whole.
TEST(EditEncodingTest, EveryInsertionKeepsTheBytesAndShowsWholeCharacters) {
  const std::string alphabet = "A\x82\xa0\r\n\xff\x87\x90";
  std::vector<std::string> texts{""};
  for (size_t from = 0; texts.back().size() < 3;) {
    const size_t to = texts.size();
    for (size_t t = from; t < to; ++t) {
      for (const char b : alphabet) texts.push_back(texts[t] + b);
    }
    from = to;
  }
  for (const EditLines lines : {EditLines::kSingle, EditLines::kMulti}) {
    for (const std::string& before : texts) {
      const QString shown = ShownEditText(before, lines);
      for (const std::string& inserted : texts) {
        if (inserted.size() > 2 || before.size() + inserted.size() > 4) continue;
        for (qsizetype start = 0; start <= shown.size(); ++start) {
          // At the caret, in place of one character, and in place of the rest.
          for (const qsizetype end : {start, std::min(start + 1, shown.size()), shown.size()}) {
            const ShownReplacement change = InsertionIntoShown(
                {[&shown](qsizetype i) { return shown.at(i); }, shown.size()}, start, end, inserted, lines);
            const QString result = shown.left(change.from) + change.text + shown.mid(change.to);
            const int64_t from = ByteOffsetAt(shown, before, start, lines);
            const int64_t to = ByteOffsetAt(shown, before, end, lines);
            const std::string after = before.substr(0, from) + inserted + before.substr(to);
            ASSERT_EQ(EditTextBytes(result, lines), after) << before << "|" << inserted;
            ASSERT_EQ(result, ShownEditText(after, lines)) << before << "|" << inserted;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rokuro
