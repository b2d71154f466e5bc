// Check: one table of small sources, each with every finding it must give and no other; the messages
// an author reads; and the shipped scripts, which must check clean against the run-time's own rows.
#include "tools/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/nearest_name.h"
#include "tools/runtime_commands.h"

namespace rokuro {
namespace {

// Gives each Problem the dashed tag that the expected findings in kCases are written with. Each
// listed case returns at once, so the switch is only a lookup.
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
    case Problem::kArgumentTextTooLong: return "argument-text-too-long";
    case Problem::kTooManyOperands: return "too-many-operands";
    case Problem::kPieceTooLong: return "piece-too-long";
    case Problem::kMissingSection: return "missing-section";
    case Problem::kNoCreateSection: return "no-create-section";
    case Problem::kMissingSemicolon: return "missing-semicolon";
    case Problem::kMissingSemicolonBefore: return "missing-semicolon-before";
    case Problem::kBraceWithoutBlock: return "brace-without-block";
    case Problem::kUnknownCommand: return "unknown-command";
    case Problem::kValueFunctionAsStatement: return "value-function-as-statement";
    case Problem::kWrongPlace: return "wrong-place";
    case Problem::kArgumentCount: return "argument-count";
    case Problem::kUnknownFunction: return "unknown-function";
    case Problem::kUnclosedParenthesis: return "unclosed-parenthesis";
    case Problem::kUnmatchedParenthesis: return "unmatched-parenthesis";
    case Problem::kUnpairedParentheses: return "unpaired-parentheses";
    case Problem::kNoBlock: return "no-block";
    case Problem::kBlocksTooDeep: return "blocks-too-deep";
    case Problem::kNoComparison: return "no-comparison";
    case Problem::kComparisonEnclosed: return "comparison-enclosed";
    case Problem::kQuoteMovesArguments: return "quote-moves-arguments";
    case Problem::kTextAsNumber: return "text-as-number";
    case Problem::kNoSuchOperator: return "no-such-operator";
    case Problem::kComparisonAsStatement: return "comparison-as-statement";
    case Problem::kTwoAssignments: return "two-assignments";
    case Problem::kTextNotQuoted: return "text-not-quoted";
    case Problem::kCallNotQuoted: return "call-not-quoted";
    case Problem::kEmptyArgument: return "empty-argument";
    case Problem::kOutOfRange: return "out-of-range";
    case Problem::kColourOutsideTable: return "colour-outside-table";
    case Problem::kNoSuchControl: return "no-such-control";
    case Problem::kNoSuchWaveBuffer: return "no-such-wave-buffer";
    case Problem::kNoSuchDialog: return "no-such-dialog";
    case Problem::kNoSuchMenuItem: return "no-such-menu-item";
    case Problem::kMenuItemWithoutSection: return "menu-item-without-section";
    case Problem::kElementOutOfRange: return "element-out-of-range";
    case Problem::kEndlessCall: return "endless-call";
    case Problem::kCounterChangedByCall: return "counter-changed-by-call";
    case Problem::kUndeclaredArray: return "undeclared-array";
    case Problem::kDataInitUndefined: return "data-init-undefined";
    case Problem::kDuplicateData: return "duplicate-data";
    case Problem::kUndefinedVariable: return "undefined-variable";
    case Problem::kReadBeforeAssigned: return "read-before-assigned";
    case Problem::kUnreachableSection: return "unreachable-section";
    case Problem::kDuplicateSection: return "duplicate-section";
  }
  // Reached only for a value that no case above names. Such a finding prints as "?" and matches no
  // expected string.
  return "?";
}

// "line:column severity problem", so that a failing case prints readably.
std::vector<std::string> Described(const std::vector<Finding>& findings) {
  // Keeps the order Check returns, one string per finding. ElementsAreArray then compares position
  // by position, so each case must list its findings in that order.
  std::vector<std::string> described;
  for (const Finding& f : findings) {
    described.push_back(std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
                        (IsError(f.problem) ? " error " : " warning ") + std::string(Name(f.problem)));
  }
  return described;
}

// Joins `times` copies of text. A count of zero or less leaves the loop unrun and gives an empty
// string. The depth cases build 127, 128, 100,000 and a million openings with it.
std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// An expression of exactly `length` bytes that holds no long name or number.
std::string Sum(size_t length) {
  // Grows by "+1" only while two more bytes still fit, so before padding the sum has an odd
  // length. For 5 the loop yields "1+1+1". Every token is a single byte, so only the total length
  // can reach a limit, never the name-or-number limit.
  std::string sum = "1";
  while (sum.size() + 2 <= length) sum += "+1";
  // An even length ends one byte short. For 6 the loop stops at "1+1+1", and the leading "0" makes
  // "01+1+1", exactly 6 bytes.
  if (sum.size() < length) sum.insert(0, "0");
  return sum;
}

// The commands the table's scripts use, with argument counts, kinds and ranges of the test's own: the
// check reads them from the rows, whatever the run-time's rows give.
void Nop(Call&) {}
// The ColourOutsideTheTable case bears out how these Box ranges are read. Box(0,0,9,9,16,0) draws
// a warning at column 26, where 16 stands as the fifth argument. In Box(0,0,9,9,-1,-5), -1 in the
// fifth and -5 in the sixth lie inside their bounds and pass.
constexpr ArgumentRange kColours[] = {{4, -15, 15, 0}, {5, INT32_MIN, 15, 0}};
// SetWinColor accepts -1 to 16 here. SetWinColor(20) and SetWinColor(-2) each give out-of-range at
// column 20, where the argument starts.
constexpr ArgumentRange kWinColour[] = {{0, -1, 16, 1}};
// The period starts at 1, so SetTimer(0) in CREATE is out of range. The DCREATE row of SetTimer
// below carries no range and lets 0 pass.
constexpr ArgumentRange kPeriod[] = {{0, 1, INT32_MAX, 21}};
// Bounds the path text. PathTooLong passes 260 bytes, one past 259, and the finding falls on the
// opening quote at column 27.
constexpr ArgumentRange kPathLength[] = {{0, 0, 259, 8}};
// Two rows may share a name with different places, as SetWinSize and SetTimer do, so one name can
// take different ranges per place. DialogCreateTakesItsOwnCommands relies on SetWinSize having a
// DCREATE row while SubScreen has none. The count pairs act as bounds: Box(1,2,3) is too few,
// while Line with six and Print with nine pass.
const CommandRow kRows[] = {
    {"T", Nop, kRunTime | kCreate},  // any number of arguments, of no known kinds
    {"Box", Nop, kRunTime, {6, 6}, "nnnnnn", kColours},
    {"SelectScreen", Nop, kRunTime, {1, 1}, "n"},
    {"MessBox", Nop, kRunTime | kValueFunction, {4, 4}, "rrnn"},
    {"GetPixelR", Nop, kRunTime | kValueFunction, {2, 2}, "nn"},
    {"sin", Nop, kValueFunction, {1, 1}, "e"},
    {"Line", Nop, kRunTime, {5, 7}, "nnnnn"},
    {"Print", Nop, kRunTime, {7, kAnyArgumentCount}},
    {"Data", Nop, kCreate, {3, 3}, "Vnn"},
    {"DataInit", Nop, kRunTime | kCreate, {2, 2}, "vn"},
    {"SetWinSize", Nop, kRunTime, {2, 2}, "nn"},
    {"SetWinSize", Nop, kCreate | kDialogCreate, {2, 2}, "nn"},
    {"SetWinColor", Nop, kCreate, {1, 1}, "n", kWinColour},
    {"SubScreen", Nop, kCreate, {2, 2}, "nn"},
    {"SetTimer", Nop, kCreate, {1, 1}, "n", kPeriod},
    {"SetTimer", Nop, kDialogCreate, {1, 1}, "n"},
    {"Menu", Nop, kCreate, {1, 1}, "t"},
    {"PopupMenuEX", Nop, kCreate, {2, 2}, "tM"},
    {"SetMenuStyle", Nop, kRunTime, {3, 3}, "snn"},
    {"CreateControl", Nop, kCreate | kDialogCreate, {7, 7}, "ntCnnnn"},
    {"SetButtonCheck", Nop, kRunTime, {2, 2}, "cn"},
    {"WaveBuf", Nop, kCreate, {2, 2}, "Wn"},
    {"PlayWaveBuf", Nop, kRunTime, {2, 2}, "wn"},
    {"OpenFileRead", Nop, kRunTime, {1, 1}, "r", kPathLength},
    {"DlgBox", Nop, kRunTime, {1, 1}, "d"},
};

// One table row. The name becomes the gtest test name, the source is the raw script before
// Compact, and findings are the exact strings Described must produce, in order.
struct CheckCase {
  std::string name;
  std::string source;
  std::vector<std::string> findings;
  // gtest prints only the name for a failing parameter. A source of many kilobytes, such as
  // BlocksTooDeep, is therefore not dumped into the log.
  friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

// An empty fixture. It exists only so TEST_P can take a CheckCase as its parameter.
class CheckFindings : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckFindings, AreExactlyThese) {
  // Check sees the test's own kRows, so these expectations hold whatever the run-time's rows give.
  // The match is exact, so an extra finding fails a case just as a missing one does.
  EXPECT_THAT(Described(Check(Compact(GetParam().source), kRows)), testing::ElementsAreArray(GetParam().findings));
}

// The text `T("...")` with a quoted text that makes the statement `length` bytes long.
std::string TextStatement(size_t length) { return "T(\"" + std::string(length - 5, 'x') + "\")"; }

// Columns count bytes from 1 on their line. In DoubleByteNameOnceForTheRun, the first run starts
// right after "CREATE{" at 8, and the second, after "y", at 14, with one finding per run.
// TextStatement(512) is T(" plus 507 x plus "), 512 bytes, one past the 511 that fits. In
// BlocksTooDeep, the 13 bytes of "CREATE{}INIT{" and 127 openings of 9 bytes put the 128th if at
// 14 + 1143 = 1157.
const CheckCase kCases[] = {
    // The form of the text.
    {"Clean", "CREATE{\n  x = 1;\n  if(x>0){T(\"a\");}\n}\nINIT{call(\"Later\");T(\"\x95\xdb\");}Later{}", {}},
    {"NoCreateSection", "INIT{}", {"1:1 error no-create-section"}},
    {"CreateIsCaseSensitive", "Create{}", {"1:1 error no-create-section", "1:1 warning unreachable-section"}},
    {"CloseWithoutOpen", "CREATE{\nx=1;\n}}", {"3:2 error unmatched-close"}},
    {"OpenNeverClosedIsTheOuterOne", "CREATE{\nif(1>0){\nT;\n}", {"1:7 error unclosed-open"}},
    {"BracesInQuotedTextDoNotCount", "CREATE{T(\"}{{\");}", {}},
    {"QuoteOpenAtLineEndIsOneFinding", "CREATE{\nT(\"abc);\nx=1;\n}", {"2:3 error unclosed-quote"}},
    {"QuoteOpenAtEnd", "CREATE{T(\"abc", {"1:7 error unclosed-open", "1:10 error unclosed-quote"}},
    {"DoubleByteNameOnceForTheRun",
     "CREATE{\x95\xdb\x91\xb6=1;y\x95\xdb=2;}",
     {"1:8 error double-byte-outside", "1:14 error double-byte-outside"}},
    {"NulByteEndsTheRunTimeForm", std::string("CREATE{T(\"a\0b\");}", 17), {"1:12 error nul-byte"}},
    {"StatementThatFits", "CREATE{" + TextStatement(511) + ";}", {}},
    {"StatementTooLong", "CREATE{\n " + TextStatement(512) + ";}", {"2:2 error statement-too-long"}},
    {"BlockStatementTooLong", "CREATE{if(" + Sum(508) + "){}}", {"1:8 error statement-too-long"}},
    // After an inner block ends, the run-time copies the statement from the outer block's `}` on.
    {"StatementAfterBlocksCountsTheBrace",
     "CREATE{loop(2){if(1>0){T;}}" + TextStatement(511) + ";}",
     {"1:28 error statement-too-long"}},
    {"StatementAfterOneBlockFits", "CREATE{if(1>0){T;}" + TextStatement(511) + ";}", {}},
    {"AssignmentThatFits", "CREATE{x=" + Sum(253) + ";}", {}},
    {"AssignmentTooLongOnce", "CREATE{x=" + Sum(600) + ";}", {"1:8 error assignment-too-long"}},
    {"ElementAssignmentTooLong", "CREATE{a(1,2)=" + Sum(250) + ";}", {"1:8 error assignment-too-long"}},
    {"EqualsInArgumentsIsNoAssignment", "CREATE{T(1=" + Sum(300) + ");}", {"1:10 error piece-too-long"}},
    {"NameThatFits", "CREATE{" + std::string(127, 'a') + "=1;x=" + std::string(127, 'a') + ";}", {}},
    {"NameTooLong", "CREATE{x=" + std::string(128, 'a') + "+1;}", {"1:10 error token-too-long"}},
    {"LongQuotedTextIsNoName", "CREATE{T(\"" + std::string(200, 'a') + "\");}", {}},
    {"SemicolonMissingBeforeTheSectionEnd", "CREATE{x=1}", {"1:11 error missing-semicolon"}},
    {"SemicolonMissingBeforeTheBlockEnd", "CREATE{if(1>0){x=1}T;}", {"1:19 error missing-semicolon"}},
    {"BraceAfterNoBlock", "CREATE{}INIT{\n  else{T;}\n}", {"2:7 error brace-without-block"}},
    {"UnclosedParenthesis", "CREATE{}INIT{b=foo(;}", {"1:19 error unclosed-parenthesis"}},
    {"UnmatchedParenthesis", "CREATE{}INIT{b=(1+2));}", {"1:21 error unmatched-parenthesis"}},
    {"ParenthesesInQuotedTextDoNotCount", "CREATE{}INIT{T(\")(\");}", {}},

    // Calls and sections.
    {"CallOfMissingSection", "CREATE{}\nINIT{\n  call(\"Nowhere\");\n}", {"3:3 error missing-section"}},
    {"CallIsCaseSensitive", "CREATE{}INIT{call(\"init\");}", {"1:14 error missing-section"}},
    {"CallOfLaterSection", "CREATE{}INIT{call(\"Later\");}Later{}", {}},
    {"CallWithoutQuotesNamesNothing", "CREATE{}INIT{call(INIT);}", {"1:19 error call-not-quoted"}},
    {"NameInQuotedTextIsNoSection", "INIT{T(\"}B{\");call(\"B\");}CREATE{}", {"1:15 error missing-section"}},
    {"NestedBlockIsNoSection",
     "CREATE{}INIT{if(1>0){T;}B{T;}call(\"B\");}",
     {"1:26 error brace-without-block", "1:30 error missing-section"}},
    {"SectionThatNothingRuns", "CREATE{}\nNowhere{}", {"2:1 warning unreachable-section"}},
    {"SectionsThatRun",
     "CREATE{Menu(\"m\");PopupMenuEX(\"i\",\"Item\");CreateControl(0,\"\",\"Ctl\",0,0,1,1);}"
     "Item{}Ctl{DlgBox(\"D\");}DCREATE{CreateControl(0,\"\",\"DCtl\",0,0,1,1);}DINIT{}DCLOSE{}DCtl{}"
     "PAINT{call(\"Sub\");}Sub{}KEYDOWN{}",
     {}},
    {"TimerNeedsSetTimer", "CREATE{}TIMER{}", {"1:9 warning unreachable-section"}},
    {"TimerWithSetTimer", "CREATE{SetTimer(100);}TIMER{}", {}},
    {"DialogTimerNeedsItsOwnSetTimer",
     "CREATE{SetTimer(100);}INIT{DlgBox(\"D\");}DCREATE{}DTIMER{}",
     {"1:50 warning unreachable-section"}},
    {"OnlyTheFirstSectionOfANameRuns", "CREATE{}INIT{}INIT{}", {"1:15 warning duplicate-section"}},

    // Commands: known names, places and argument counts.
    {"UnknownCommand", "CREATE{}INIT{\n  foo;\n}", {"2:3 error unknown-command"}},
    {"UnknownCommandNearAKnownOne", "CREATE{}INIT{Bx(1,2,3,4,5,6);}", {"1:14 error unknown-command"}},
    {"KeywordsAndAssignmentsAreNoCommands", "CREATE{}INIT{loop(2){x=1;}if(1>0){return;}call(\"INIT\");end;}", {}},
    {"CommandsAreCaseSensitive", "CREATE{}INIT{box(1,2,3,4,5,6);}", {"1:14 error unknown-command"}},
    {"ValueFunctionAsStatement", "CREATE{}INIT{sin(3);}", {"1:14 error value-function-as-statement"}},
    {"ValueFunctionThatIsACommandToo", "CREATE{}INIT{GetPixelR(1,2);}", {}},
    {"RunTimeCommandInCreate", "CREATE{\n  Box(1,2,3,4,5,6);\n}", {"2:3 error wrong-place"}},
    {"CreateCommandAtRunTime", "CREATE{}INIT{Data(\"a\",1,1);}", {"1:14 error wrong-place"}},
    {"KeywordsThatCreateRefuses",
     "CREATE{call(\"INIT\");return;end;}INIT{}",
     {"1:8 error wrong-place", "1:21 error wrong-place", "1:28 error wrong-place"}},
    {"CreateTakesAssignmentsLoopAndIf", "CREATE{x=1;loop(2){x=x+1;}if(x>1){y=2;}Data(\"a\",1,1);}", {}},
    {"DialogCreateTakesItsOwnCommands",
     "CREATE{}INIT{DlgBox(\"D\");}DCREATE{SetWinSize(1,1);SubScreen(1,1);}",
     {"1:51 error wrong-place"}},
    {"TooFewArguments", "CREATE{}INIT{Box(1,2,3);}", {"1:14 error argument-count"}},
    {"TooManyArgumentsAtTheFirstExtraOne", "CREATE{}INIT{SelectScreen(1,2);}", {"1:29 error argument-count"}},
    {"CountWithinARange", "CREATE{}INIT{Line(1,2,3,4,5,6);Print(1,2,3,4,5,6,7,8,9);T;}", {}},
    {"ArgumentsSplitAtTopLevelCommas", "CREATE{}INIT{Box(GetPixelR(1,2),(2),3,4,5,6);T(1,\"a,b\");}", {}},
    {"ValueFunctionArgumentCount", "CREATE{}INIT{x=GetPixelR(1);}", {"1:16 error argument-count"}},
    {"UnknownValueFunction", "CREATE{}INIT{x=sinn(3);}", {"1:16 error unknown-function"}},
    {"CommandIsNoValueFunction", "CREATE{}INIT{x=Box(1,2,3,4,5,6);}", {"1:16 error unknown-function"}},
    {"ArrayElementIsNoFunction", "CREATE{Data(\"p\",2,2);}INIT{x=p(1,1)+p;}", {}},
    {"QuotedCommaMovesTheArgumentsAfterIt",
     "CREATE{}INIT{MessBox(\"a,b\",\"t\",0,0);}",
     {"1:22 error quote-moves-arguments"}},
    {"QuotedParenthesisMovesTheArgumentsAfterIt",
     "CREATE{}INIT{MessBox(\"(\",\"t\",0,0);}",
     {"1:22 error quote-moves-arguments"}},
    {"QuotedTextThatMovesNothing", "CREATE{}INIT{MessBox(\"(a)\",\"t\",0,0);T(1,\"a,b\");}", {}},

    // Blocks.
    {"LoopWithoutBrace", "CREATE{}INIT{loop(3);}", {"1:21 error no-block"}},
    {"IfWithTextBeforeItsBrace", "CREATE{}INIT{if(1>0)x{T;}}", {"1:21 error no-block"}},
    {"LoopWithTwoCounts", "CREATE{}INIT{loop(3,4){T;}}", {"1:21 error argument-count"}},
    {"ConditionWithoutComparison", "CREATE{}INIT{if(1){T;}}", {"1:14 error no-comparison"}},
    {"ConditionWithASingleEquals", "CREATE{}INIT{x=1;if(x=1){T;}}", {"1:18 error no-comparison"}},
    {"ConditionSplitInsideParentheses",
     "CREATE{}INIT{if(GetPixelR(1<2,0)==1){T;}}",
     {"1:28 error comparison-enclosed"}},

    // Variables and arrays.
    {"VariableThatNothingAssigns", "CREATE{}INIT{x=y+y;}", {"1:16 error undefined-variable"}},
    {"VariableAssignedInAnotherSection", "CREATE{}INIT{x=y;}PAINT{y=1;}", {}},
    {"NumbersAndSystemVariables", "CREATE{}INIT{x=MOUSE_X+1e3+.5+0+3abc;}", {}},
    {"ZeroWrittenOtherwiseIsAName", "CREATE{}INIT{x=0.0;}", {"1:16 error undefined-variable"}},
    {"ControlNameIsNoVariable",
     "CREATE{CreateControl(101,\"\",\"Box1\",0,0,1,1);}INIT{x=Box1;}",
     {"1:53 error undefined-variable"}},
    {"CreateReadsBeforeItAssigns", "CREATE{x=y;y=1;}", {"1:10 warning read-before-assigned"}},
    {"ElementOfAnUndeclaredArray", "CREATE{}INIT{q(1,2)=3;}", {"1:14 error undeclared-array"}},
    {"PlainVariableIsAOneByOneArray", "CREATE{}INIT{q=1;q(0,0)=2;}", {}},
    {"DataInitOfNothing", "CREATE{}INIT{DataInit(\"q\",0);}", {"1:14 error data-init-undefined"}},
    {"DataTwice", "CREATE{Data(\"p\",2,2);\nData(\"p\",3,3);}", {"2:1 error duplicate-data"}},
    {"DataOfAnAssignedName", "CREATE{p=1;Data(\"p\",2,2);}", {"1:12 error duplicate-data"}},

    // The run-time holds 127 blocks inside a section; at the 128th it stops.
    {"BlocksAtTheLimit", "CREATE{}INIT{" + Repeated("if(1==1){", 127) + "x=1;" + std::string(127, '}') + "}", {}},
    {"BlocksTooDeep",
     "CREATE{}INIT{" + Repeated("if(1==1){", 128) + "x=1;" + std::string(128, '}') + "}",
     {"1:1157 error blocks-too-deep"}},

    // The original report: all five mistakes in one script.
    {"UsersScript",
     "CREATE{\n\ta=1;\n}\nINIT{\n\tb=foo(;\n\tloop(3{d=1;}\n\tfoo;\n\tBox(1,2,3);\n\tc=e+1;\n}",
     {"5:7 error unclosed-parenthesis", "6:6 error unclosed-parenthesis", "7:2 error unknown-command",
      "8:2 error argument-count", "9:4 error undefined-variable"}},

    // Literals and texts the evaluator refuses, and operators the language lacks.
    {"TextAssignedToAVariable", "CREATE{}INIT{name=\"Bob\";}", {"1:19 error text-as-number"}},
    {"QuotedTextAsANumberArgument", "CREATE{}INIT{SelectScreen(\"1\");}", {"1:27 error text-as-number"}},
    {"ReversedComparison", "CREATE{x=1;}INIT{if(x=>0){T;}}", {"1:22 error no-such-operator"}},
    {"ReversedLessOrEqual", "CREATE{x=1;}INIT{if(x=<0){T;}}", {"1:22 error no-such-operator"}},
    {"NoLogicalAnd", "CREATE{a=1;b=2;}INIT{if(a==1&&b==2){T;}}", {"1:29 error no-such-operator"}},
    {"NoLogicalOr", "CREATE{a=1;b=2;}INIT{if(a==1||b==2){T;}}", {"1:29 error no-such-operator"}},
    {"NoNot", "CREATE{x=1;}INIT{if(!x==0){T;}}", {"1:21 error no-such-operator"}},
    {"TwoComparisons", "CREATE{a=1;}INIT{if(0<a<2){T;}}", {"1:24 error no-such-operator"}},
    {"DecimalComma", "CREATE{}INIT{x=1,5;}", {"1:17 error no-such-operator"}},
    {"ComparisonAsStatement", "CREATE{x=1;}INIT{x==1;}", {"1:18 error comparison-as-statement"}},
    {"TwoAssignmentsOnOneLine", "CREATE{}INIT{x=1y=2;}", {"1:15 error two-assignments"}},
    {"SemicolonMissingBetweenAssignments", "CREATE{}INIT{\n  x=1\n  y=2;\n}", {"3:3 error missing-semicolon-before"}},
    {"SemicolonMissingBetweenCommands",
     "CREATE{}INIT{\n  Box(1,2,3,4,5,6)\n  Line(1,2,3,4,5);\n}",
     {"3:3 error missing-semicolon-before"}},
    {"SemicolonMissingAfterAKeyword",
     "CREATE{}INIT{\n  end\n  call(\"INIT\");\n}",
     {"3:3 error missing-semicolon-before"}},
    {"SemicolonMissingBeforeABlock", "CREATE{}INIT{\n  x=1\n  if(x>0){T;}\n}", {"3:3 error missing-semicolon-before"}},
    {"CallWithoutQuotes",
     "CREATE{}INIT{call(Foo);}Foo{}",
     {"1:19 error call-not-quoted", "1:25 warning unreachable-section"}},
    {"ArgumentTextTooLong", "CREATE{}INIT{x=sin(" + Sum(139) + ");}", {"1:19 error argument-text-too-long"}},
    {"ArgumentTextThatFits", "CREATE{}INIT{x=sin(" + Sum(126) + ");}", {}},
    {"PieceTooLong", "CREATE{}INIT{Box(" + Sum(132) + ",0,0,0,0,0);}", {"1:18 error piece-too-long"}},
    {"ComparisonSideTooLong", "CREATE{}INIT{if(" + Sum(132) + "==1){T;}}", {"1:17 error piece-too-long"}},
    {"TooManyOperands", "CREATE{}INIT{x=" + std::string(130, '-') + "1;}", {"1:16 error too-many-operands"}},
    {"ParenthesesThatLeaveNoPair", "CREATE{a=1;}INIT{if((a+1==a)+0){T;}}", {"1:25 error comparison-enclosed"}},

    // Literal arguments a command refuses, and literal names nothing gives.
    {"WindowColourOutOfRange", "CREATE{SetWinColor(20);}", {"1:20 error out-of-range"}},
    {"TimerPeriodOfZero", "CREATE{SetTimer(0);}TIMER{}", {"1:17 error out-of-range"}},
    {"DialogTimerOfZeroIsNoTimer", "CREATE{}INIT{DlgBox(\"D\");}DCREATE{SetTimer(0);}", {}},
    {"NegativeLiteralOutOfRange", "CREATE{SetWinColor(-2);}", {"1:20 error out-of-range"}},
    {"ColourOutsideTheTable",
     "CREATE{}INIT{Box(0,0,9,9,16,0);Box(0,0,9,9,-1,-5);}",
     {"1:26 warning colour-outside-table"}},
    {"PathTooLong", "CREATE{}INIT{OpenFileRead(\"" + std::string(260, 'p') + "\");}", {"1:27 error out-of-range"}},
    {"EmptyArgument", "CREATE{}INIT{Box(0,0,,10,0,1);}", {"1:22 warning empty-argument"}},
    {"ControlThatNothingMakes",
     "CREATE{CreateControl(10,\"\",\"Cheese\",0,0,9,9);}INIT{SetButtonCheck(\"Chese\",1);}Cheese{}",
     {"1:67 error no-such-control"}},
    {"ControlNameWithoutQuotes",
     "CREATE{CreateControl(10,\"\",\"Cheese\",0,0,9,9);}INIT{SetButtonCheck(Cheese,1);}Cheese{}",
     {"1:67 error text-not-quoted"}},
    {"WaveBufferThatNothingMakes",
     "CREATE{WaveBuf(\"Beep\",100);}INIT{PlayWaveBuf(\"Beeep\",0);}",
     {"1:46 error no-such-wave-buffer"}},
    {"DialogWithoutSections",
     "CREATE{}INIT{DlgBox(\"Fnd\");}FindCREATE{}",
     {"1:21 error no-such-dialog", "1:29 warning unreachable-section"}},
    {"MenuStyleOfNoMenuItem",
     "CREATE{Menu(\"m\");PopupMenuEX(\"Open\",\"Open\");}Open{SetMenuStyle(\"Opne\",1,0);}",
     {"1:64 error no-such-menu-item"}},
    {"MenuItemWithoutItsSection",
     "CREATE{Menu(\"m\");PopupMenuEX(\"Open\",\"Opne\");}",
     {"1:38 warning menu-item-without-section"}},
    {"ElementBeyondItsArray",
     "CREATE{Data(\"a\",1,3);}INIT{a(0,2)=1;a(0,3)=1;x=a(1,0);}",
     {"1:37 error element-out-of-range", "1:48 error element-out-of-range"}},
    {"ColumnBeyondTheShapeReachesTheNextRow",
     "CREATE{Data(\"a\",2,3);}INIT{a(0,4)=1;x=a(-1,0);}",
     {"1:39 error element-out-of-range"}},
    {"DataSizeRefused",
     "CREATE{Data(\"a\",256,256);Data(\"b\",0,1);}",
     {"1:8 error out-of-range", "1:26 error out-of-range"}},

    // How sections call each other.
    {"SectionThatCallsItselfAlways",
     "CREATE{}INIT{call(\"Again\");}Again{x=1;call(\"Again\");}",
     {"1:39 error endless-call"}},
    {"SectionsThatCallEachOtherAlways",
     "CREATE{}INIT{call(\"A\");}A{call(\"B\");}B{call(\"A\");}",
     {"1:27 error endless-call", "1:40 error endless-call"}},
    {"RecursionThatCanEnd",
     "CREATE{n=0;}INIT{call(\"Down\");}Down{n=n+1;if(n<10){call(\"Down\");}}Up{if(n>9){return;}call(\"Up\");}",
     {}},
    {"LoopCounterThatACallChanges",
     "CREATE{i=0;}INIT{loop(3){call(\"Step\");i=i+1;}}Step{i=0;}",
     {"1:26 warning counter-changed-by-call"}},
};

// The lambda names each instance after its case, such as UsersScript. gtest accepts such names
// only if they are unique and made of letters, digits and underscores, so every name in kCases
// must be too.
INSTANTIATE_TEST_SUITE_P(Cases, CheckFindings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Without the run-time's rows nothing is known about commands: no statement is called unknown.
TEST(Check, WithoutRowsLeavesCommandsAlone) {
  // Check is called with no rows here. With kRows, Box with two arguments in CREATE, foo, sinn and
  // Data outside CREATE would each draw a finding, yet the expected list is empty.
  EXPECT_THAT(Described(Check(Compact("CREATE{Box(1,2);}INIT{foo;x=sinn(1);Data(\"a\",1,1);}"))), testing::IsEmpty());
}

TEST(Check, ReportsLineColumnAndSeverity) {
  const std::vector<Finding> findings =
      Check(Compact("CREATE{}INIT{\n  call(\"X\");\n  y=" + std::string(130, 'b') + ";}"));
  // ASSERT rather than EXPECT, so a wrong count stops the test before findings[1] is read.
  ASSERT_EQ(findings.size(), 2u);
  // The full line is file, line and column joined by colons, then the severity and the message.
  // The message wording is part of what is checked.
  EXPECT_EQ(FormatFinding("a.script", findings[0]),
            "a.script:2:3: error: call of a section that does not exist: \"X\"");
  // The message gives the measured length against the limit: 130 bytes against 127, the same limit
  // that NameThatFits and NameTooLong probe.
  EXPECT_EQ(FormatFinding("a.script", findings[1]),
            "a.script:3:5: error: name or number too long: 130 bytes in run-time form, at most 127 fit");
}

TEST(Check, MessagesSayWhatIsWrongInPlainWords) {
  const std::string source =
      "CREATE{SetWinSize(1,1);}\nINIT{\n  Bx(1,2,3,4,5,6);\n  Box(1,2,3);\n  x=y+sinn(1);\n  SubScreen(1,1);\n"
      "  if(x=1){T;}\n  Box(1,2,3,4,5,6)\n  Line(1,2,3,4,5);\n  call(Foo);\n  SetWinColor(20);\n  x=0.0+\"a\";\n}"
      "Foo{}";
  std::vector<std::string> lines;
  // Each finding is formatted with the file name "s", in the order Check returns them.
  for (const Finding& finding : Check(Compact(source), kRows)) lines.push_back(FormatFinding("s", finding));
  EXPECT_THAT(lines,
              testing::ElementsAre(
                  "s:3:3: error: unknown command: Bx (did you mean Box?)",
                  "s:4:3: error: wrong number of arguments: Box takes 6 arguments, not 3",
                  "s:5:5: error: variable is read but nothing assigns it: y",
                  "s:5:7: error: unknown value function or array: sinn (did you mean sin?)",
                  "s:6:3: error: command not allowed here: SubScreen cannot be used in a run-time section; "
                  "it belongs in CREATE",
                  "s:7:3: error: the condition compares nothing: '=' alone does not compare, write '=='",
                  "s:9:3: error: missing ';' before Line", "s:10:8: error: section names are quoted: call(\"Foo\")",
                  "s:11:3: error: command not allowed here: SetWinColor cannot be used in a run-time "
                  "section; it belongs in CREATE",
                  "s:12:5: error: variable is read but nothing assigns it: 0.0 (the number 0 is written 0)",
                  "s:12:9: error: quoted text is no number: variables and number arguments hold numbers only",
                  "s:13:2: warning: section never runs: Foo: no event, control or menu item has this name, "
                  "and no call names it"));
}

// Nesting far past the run-time's limit is checked in time linear in the text: 100,000 nested
// blocks, and a million that are never closed (each took over a minute; the walk went into every
// block and found the end of each again from there). Measured in processor time, which other work on
// the machine does not stretch; ThreadSanitizer's instrumentation makes every step several times
// slower, so its build allows for that.
#ifdef __SANITIZE_THREAD__
constexpr double kLinearCheckSeconds = 120;
#else
// The budget in processor seconds for each of the two sources below. The ThreadSanitizer branch
// above raises it to 120.
constexpr double kLinearCheckSeconds = 30;
#endif
TEST(Check, DeepNestingTakesLinearTime) {
  // 100,000 closed if blocks, about a million bytes of text, far past the 127 blocks the run-time
  // holds.
  const std::string nested =
      "CREATE{}INIT{" + Repeated("if(1==1){", 100'000) + "x=1;" + std::string(100'000, '}') + "}";
  // A million loop(1){ openings, eight million bytes, with no closing brace at all, not even for
  // INIT.
  const std::string unclosed = "CREATE{}INIT{" + Repeated("loop(1){", 1'000'000);
  for (const std::string* source : {&nested, &unclosed}) {
    // std::clock counts this process's processor time, so only Compact and Check fall between the
    // two readings.
    const std::clock_t started = std::clock();
    const std::vector<Finding> findings = Check(Compact(*source), kRows);
    // Converts clock ticks to seconds. The byte count in the message tells which of the two
    // sources ran long.
    EXPECT_LT(static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC, kLinearCheckSeconds)
        << source->size() << " bytes";
    // Exactly one blocks-too-deep for each source: the depth is reported once, not again for every
    // block past the limit. Counting only this problem lets the unclosed source draw other
    // findings without failing the test.
    EXPECT_EQ(std::count_if(findings.begin(), findings.end(),
                            [](const Finding& f) { return f.problem == Problem::kBlocksTooDeep; }),
              1);
  }
}

// NearestName returns one of the given names, or an empty string when none is near enough.
TEST(NearestName, SuggestsOnlyWhatIsClose) {
  const std::string_view names[] = {"Box", "FBox", "RBox", "Circle", "SetWinSize", "SetWinPos", "loop"};
  // One deletion away from Box.
  EXPECT_EQ(NearestName("Bx", names), "Box");
  EXPECT_EQ(NearestName("box", names), "Box");        // case costs nothing ...
  EXPECT_EQ(NearestName("fbox", names), "FBox");      // ... and decides between equally near names
  EXPECT_EQ(NearestName("Cirlce", names), "Circle");  // a swap is one edit
  EXPECT_EQ(NearestName("SetWinSzie", names), "SetWinSize");
  // One edit again: the second o is missing.
  EXPECT_EQ(NearestName("lop", names), "loop");
  // Empty: foo is near none of these names, so no hint is offered.
  EXPECT_EQ(NearestName("foo", names), "");
  // Sharing the prefix "Set" with SetWinSize and SetWinPos is not enough for a hint.
  EXPECT_EQ(NearestName("SetCaption", names), "");
  // A name one byte longer than kLongestHintedName gets no hint, whatever its letters.
  EXPECT_EQ(NearestName(std::string(kLongestHintedName + 1, 'B'), names), "");
}

// The shipped scripts check clean against the run-time's own rows. The editor keeps one finding on
// purpose: its Z_Kaitenn section, which no control names, is part of the program as it always was.
TEST(Check, ShippedScriptsAreClean) {
  namespace fs = std::filesystem;
  // The source root comes from the ROKURO_SOURCE_DIR macro, so the test finds the scripts wherever
  // it is run from.
  const fs::path root = ROKURO_SOURCE_DIR;
  // The editor's own script is always checked. It lives in app, not in examples.
  std::vector<fs::path> scripts = {root / "app/editor.rks"};
  // directory_iterator lists only the top level of examples. Only files whose extension is exactly
  // ".rks" are taken.
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "examples")) {
    if (entry.path().extension() == ".rks") scripts.push_back(entry.path());
  }
  // Needs more than the editor script. If examples held no .rks file, the loop below would pass
  // having checked almost nothing.
  ASSERT_GT(scripts.size(), 1u);
  for (const fs::path& path : scripts) {
    std::string error;
    // When no source comes back, the assertion prints whatever error then holds.
    const std::optional<SourceFile> source = ReadSourceFile(path.string(), error);
    ASSERT_TRUE(source) << error;
    std::vector<std::string> lines;
    // Here Check gets RuntimeCommandRows rather than kRows, so these scripts are checked against
    // the run-time's real commands.
    for (const Finding& finding : Check(*source, RuntimeCommandRows())) {
      lines.push_back(FormatFinding(path.filename().string(), finding));
    }
    // editor.rks must give exactly one finding, the warning for its Z_Kaitenn section. Every other
    // script must give none.
    if (path.filename() == "editor.rks") {
      EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("warning: section never runs: Z_Kaitenn")));
    } else {
      EXPECT_THAT(lines, testing::IsEmpty()) << path;
    }
  }
}

}  // namespace
}  // namespace rokuro
