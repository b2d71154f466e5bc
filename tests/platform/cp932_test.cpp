// Conversions between code page 932 and UTF-8.
#include "platform/cp932.h"

#include <gtest/gtest.h>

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
