// Bytes, shown texts and positions of edit boxes.
#include <gtest/gtest.h>

#include <string>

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

// A lead byte with no character after it becomes '?', and the line end behind it stays.
TEST(EditEncodingTest, BrokenCharacterBeforeLineEndKeepsTheLineEnd) {
  EXPECT_EQ(ShownEditText("\x82\r\nx", EditLines::kMulti), u"?\nx"_qs);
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

}  // namespace
}  // namespace rokuro
