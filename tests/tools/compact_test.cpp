// Compact: what goes, what stays, and the source position of every byte kept.
#include "tools/compact.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rokuro {
namespace {

using testing::ElementsAre;

struct CompactCase {
  const char* name;
  std::string_view source;
  std::string_view runTimeForm;
  friend void PrintTo(const CompactCase& c, std::ostream* out) { *out << c.name; }
};

class CompactForms : public testing::TestWithParam<CompactCase> {};

TEST_P(CompactForms, GivesTheRunTimeForm) { EXPECT_EQ(Compact(GetParam().source).text, GetParam().runTimeForm); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CompactForms,
    testing::Values(CompactCase{"Blanks", " A {\r\n\tx = 1 ;\r\n\ty ( 2 , 3 ) ;\n}\n", "A{x=1;y(2,3);}"},
                    CompactCase{"Comments", "// head\nA{x=1;// tail \"quote\n// whole line\n}// end", "A{x=1;}"},
                    CompactCase{"QuotedTextKeepsEverything", "A{T(\"a // b\t c;{}\" , \" \");}",
                                "A{T(\"a // b\t c;{}\",\" \");}"},
                    CompactCase{"DivisionIsNoComment", "x = a / b;", "x=a/b;"},
                    // The run-time pairs a lead byte with whatever byte follows, even a blank; so does Compact.
                    CompactCase{"LeadByteTakesTheNextByte", "A{x\x81 ;\x82", "A{x\x81 ;\x82"},
                    CompactCase{"TrailByteIsNoQuote", "T(\"\x83\"x\") y", "T(\"\x83\"x\")y"},
                    CompactCase{"QuotedTextEndsAtTheLineBreak", "T(\"ab \r\n  x ;// c", "T(\"ab x;"}),
    [](const testing::TestParamInfo<CompactCase>& info) { return info.param.name; });

TEST(Compact, RecordsTheSourcePositionOfEveryByte) {
  const CompactScript script = Compact("A{\n\tx = \"\x95\xdb\" ;\n}");
  ASSERT_EQ(script.text, "A{x=\"\x95\xdb\";}");
  // Columns count characters: the tab is one, the double-byte character is one for both its bytes.
  EXPECT_THAT(script.positions,
              ElementsAre(SourcePosition{1, 1}, SourcePosition{1, 2}, SourcePosition{2, 2}, SourcePosition{2, 4},
                          SourcePosition{2, 6}, SourcePosition{2, 7}, SourcePosition{2, 7}, SourcePosition{2, 8},
                          SourcePosition{2, 10}, SourcePosition{3, 1}));
}

TEST(Compact, ListsQuotedTextAndEndsAnOpenOneAtItsLine) {
  const CompactScript script = Compact("T(\"a;\");U(\"b\n);V(\"c\"");
  ASSERT_EQ(script.text, "T(\"a;\");U(\"b);V(\"c\"");
  ASSERT_EQ(script.quotes.size(), 3u);
  EXPECT_EQ(script.quotes[0].open, 2u);
  EXPECT_EQ(script.quotes[0].end, 6u);
  EXPECT_TRUE(script.quotes[0].closed);
  EXPECT_EQ(script.quotes[1].open, 10u);
  EXPECT_EQ(script.quotes[1].end, 12u);  // the line break ended it
  EXPECT_FALSE(script.quotes[1].closed);
  EXPECT_TRUE(script.quotes[2].closed);  // the next line reads as written
}

}  // namespace
}  // namespace rokuro
