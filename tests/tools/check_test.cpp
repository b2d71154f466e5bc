// Check: one table of small sources, each with every finding it must give and no other.
#include "tools/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuro {
namespace {

std::string_view Name(Problem problem) {
  switch (problem) {
    case Problem::kUnmatchedClose: return "unmatched-close";
    case Problem::kUnclosedOpen: return "unclosed-open";
    case Problem::kUnclosedQuote: return "unclosed-quote";
    case Problem::kDoubleByteOutside: return "double-byte-outside";
    case Problem::kNulByte: return "nul-byte";
    case Problem::kLostCharacter: return "lost-character";
    case Problem::kStatementTooLong: return "statement-too-long";
    case Problem::kAssignmentTooLong: return "assignment-too-long";
    case Problem::kTokenTooLong: return "token-too-long";
    case Problem::kMissingSection: return "missing-section";
    case Problem::kNoCreateSection: return "no-create-section";
  }
  return "?";
}

// "line:column problem", so that a failing case prints readably.
std::vector<std::string> Described(const std::vector<Finding>& findings) {
  std::vector<std::string> described;
  for (const Finding& f : findings) {
    described.push_back(std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + " " +
                        std::string(Name(f.problem)));
  }
  return described;
}

// An expression of exactly `length` bytes that holds no long name or number.
std::string Sum(size_t length) {
  std::string sum = "1";
  while (sum.size() + 2 <= length) sum += "+1";
  if (sum.size() < length) sum.insert(0, "0");
  return sum;
}

struct CheckCase {
  std::string name;
  std::string source;
  std::vector<std::string> findings;
  friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

class CheckFindings : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckFindings, AreExactlyThese) {
  EXPECT_THAT(Described(Check(Compact(GetParam().source))), testing::ElementsAreArray(GetParam().findings));
}

// The text `T("...")` with a quoted text that makes the statement `length` bytes long.
std::string TextStatement(size_t length) { return "T(\"" + std::string(length - 5, 'x') + "\")"; }

const CheckCase kCases[] = {
    {"Clean", "CREATE{\n  x = 1;\n  if(x>0){call(\"INIT\");}\n}\nINIT{T(\"\x95\xdb\");}", {}},
    {"NoCreateSection", "INIT{}", {"1:1 no-create-section"}},
    {"CreateIsCaseSensitive", "Create{}", {"1:1 no-create-section"}},
    {"CloseWithoutOpen", "CREATE{\nx;\n}}", {"3:2 unmatched-close"}},
    {"OpenNeverClosedIsTheOuterOne", "CREATE{\nif(x>1){\ny;\n}", {"1:7 unclosed-open"}},
    {"BracesInQuotedTextDoNotCount", "CREATE{T(\"}{{\");}", {}},
    {"QuoteOpenAtLineEndIsOneFinding", "CREATE{\nT(\"abc);\nx=1;\n}", {"2:3 unclosed-quote"}},
    {"QuoteOpenAtEnd", "CREATE{T(\"abc", {"1:7 unclosed-open", "1:10 unclosed-quote"}},
    {"DoubleByteNameOnceForTheRun", "CREATE{\x95\xdb\x91\xb6=1;y\x95\xdb=2;}",
     {"1:8 double-byte-outside", "1:14 double-byte-outside"}},
    {"NulByteEndsTheRunTimeForm", std::string("CREATE{T(\"a\0b\");}", 17), {"1:12 nul-byte"}},
    {"StatementThatFits", "CREATE{" + TextStatement(511) + ";}", {}},
    {"StatementTooLong", "CREATE{\n " + TextStatement(512) + ";}", {"2:2 statement-too-long"}},
    {"BlockStatementTooLong", "CREATE{if(" + Sum(508) + "){}}", {"1:8 statement-too-long"}},
    // After an inner block ends, the run-time copies the statement from the outer block's `}` on.
    {"StatementAfterBlocksCountsTheBrace", "CREATE{loop(2){if(a>1){x;}}" + TextStatement(511) + ";}",
     {"1:28 statement-too-long"}},
    {"StatementAfterOneBlockFits", "CREATE{if(a>1){x;}" + TextStatement(511) + ";}", {}},
    {"AssignmentThatFits", "CREATE{x=" + Sum(253) + ";}", {}},
    {"AssignmentTooLongOnce", "CREATE{x=" + Sum(600) + ";}", {"1:8 assignment-too-long"}},
    {"ElementAssignmentTooLong", "CREATE{a(1,2)=" + Sum(250) + ";}", {"1:8 assignment-too-long"}},
    {"EqualsInArgumentsIsNoAssignment", "CREATE{Cmd(a=" + Sum(300) + ");}", {}},
    {"NameThatFits", "CREATE{x=" + std::string(127, 'a') + ";}", {}},
    {"NameTooLong", "CREATE{x=" + std::string(128, 'a') + "+1;}", {"1:10 token-too-long"}},
    {"LongQuotedTextIsNoName", "CREATE{T(\"" + std::string(200, 'a') + "\");}", {}},
    {"CallOfMissingSection", "CREATE{\n  call(\"Nowhere\");\n}", {"2:3 missing-section"}},
    {"CallIsCaseSensitive", "CREATE{call(\"init\");}INIT{}", {"1:8 missing-section"}},
    {"CallOfLaterSection", "CREATE{call(\"Later\");}Later{}", {}},
    {"CallWithoutQuotesNamesNothing", "CREATE{call(INIT);}INIT{}", {"1:8 missing-section"}},
    {"NameInQuotedTextIsNoSection", "CREATE{T(\"}B{\");call(\"B\");}", {"1:17 missing-section"}},
    {"NestedBlockIsNoSection", "CREATE{if(a>1){x;}B{y;}call(\"B\");}", {"1:24 missing-section"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckFindings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(Check, ReportsLineColumnAndSeverity) {
  const std::vector<Finding> findings = Check(Compact("CREATE{\n  call(\"X\");\n  y=" + std::string(130, 'b') + ";}"));
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(FormatFinding("a.script", findings[0]),
            "a.script:2:3: error: call of a section that does not exist: \"X\"");
  EXPECT_EQ(FormatFinding("a.script", findings[1]),
            "a.script:3:5: warning: name or number too long: 130 bytes in run-time form, at most 127 fit");
}

}  // namespace
}  // namespace rokuro
