// Conversions between code page 932 and UTF-8.
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace rokuro {
namespace {

TEST(Cp932Test, RoundTripsJapaneseText) {
  const std::string cp932 = "\x95\xdb\x91\xb6 ABC \xb1";  // "保存 ABC ｱ"
  const std::string utf8 = Cp932ToUtf8(cp932);
  EXPECT_EQ(utf8, "保存 ABC ｱ");
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

TEST(Cp932Test, UnconvertibleCharactersBecomeOneQuestionMarkEach) {
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Cp932ToUtf8("a\x85\x40z"), "a?z");  // an unassigned double-byte code
}

// Characters read from the front of the bytes: whole ones only, and only under the code that
// converts back to the same bytes.
TEST(Cp932Test, CharacterAtTheFront) {
  struct Case {
    std::string_view bytes;
    char16_t code;  // 0: no character
    size_t width;
  };
  const Case cases[] = {
      {{"\0", 1}, u'\0', 1},
      {"A\x82", u'A', 1},
      {"\xb1", u'\uff71', 1},
      {"\x82\xa0z", u'\u3042', 2},
      {"\x81\xe0", u'\u2252', 2},
      {"\x87\x90", 0, 0},  // 87 90 is a second code of U+2252
      {"\x82", 0, 0},
      {"\x82\x41", 0, 0},
      {"\x80", 0, 0},
      {"\xa0", 0, 0},
      {"\xfd", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const auto character = Cp932CharacterAt(c.bytes);
    ASSERT_EQ(character.has_value(), c.width != 0) << c.bytes;
    if (character) {
      EXPECT_EQ(character->code, c.code) << c.bytes;
      EXPECT_EQ(character->width, c.width) << c.bytes;
    }
  }
}

// One UTF-16 unit outside the surrogates in UTF-8.
std::string Utf8Of(char16_t unit) {
  if (unit < 0x80) return std::string(1, static_cast<char>(unit));
  if (unit < 0x800) return {static_cast<char>(0xc0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3f))};
  return {static_cast<char>(0xe0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3f)),
          static_cast<char>(0x80 | (unit & 0x3f))};
}

// Each lead byte's characters are read on first use; threads that look them up together see the same
// table, and every character found converts to the UTF-16 unit it is given.
TEST(Cp932Test, CharactersReadOnFirstUseAgreeAcrossThreads) {
  const auto sweep = [](std::vector<char16_t>& codes) {
    for (unsigned lead = 0x81; lead < 0x100; ++lead) {
      for (unsigned trail = 0; trail < 0x100; ++trail) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const auto character = Cp932CharacterAt({bytes, 2});
        codes.push_back(character && character->width == 2 ? character->code : 0);
      }
    }
  };
  std::vector<char16_t> first, second;
  std::thread other(sweep, std::ref(second));
  sweep(first);
  other.join();
  EXPECT_EQ(first, second);
  size_t found = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] == 0) continue;
    ++found;
    const char bytes[2] = {static_cast<char>(0x81 + i / 256), static_cast<char>(i % 256)};
    ASSERT_EQ(Cp932ToUtf8({bytes, 2}), Utf8Of(first[i])) << std::hex << 0x8100 + i;
  }
  EXPECT_GT(found, 7000u);  // the code page's double-byte characters, less the second codes
}

TEST(Cp932Test, RecognisesUtf8) {
  EXPECT_TRUE(LooksLikeUtf8("保存"));
  EXPECT_FALSE(LooksLikeUtf8("plain ascii"));
  EXPECT_FALSE(LooksLikeUtf8("\x95\xdb\x91\xb6"));
  // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
  for (const char* invalid : {"\xe0\x80\x80", "\xf0\x80\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    EXPECT_FALSE(LooksLikeUtf8(invalid)) << invalid;
  }
}

}  // namespace
}  // namespace rokuro
