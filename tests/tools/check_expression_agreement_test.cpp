// Check and the evaluator read expressions and conditions alike: over a table of expressions and
// conditions, hand-picked and generated (quotes, parentheses, double-byte text, long pieces, calls,
// elements, operators the language lacks), every one the run-time refuses is one check reports an
// error in, and every one check says the run-time refuses (a name nothing assigns, a function that
// does not exist, a piece, name or text too long, an element beyond its array) the run-time refuses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "tools/check.h"

namespace rokuro {
namespace {

// The variables every case has: v = 1, w = 2, x = 0 and the 3 x 4 array a.
constexpr std::string_view kCreateSection = "CREATE{v=1;w=2;x=0;Data(\"a\",3,4);}";
const CommandRow kData[] = {{"Data", Data, kCreate, {3, 3}, "Vnn"}};

// The findings whose claim is that the run-time refuses the statement.
bool ClaimsARefusal(Problem problem) {
  switch (problem) {
    case Problem::kUndefinedVariable:
    case Problem::kUnknownFunction:
    case Problem::kTokenTooLong:
    case Problem::kArgumentTextTooLong:
    case Problem::kTooManyOperands:
    case Problem::kPieceTooLong:
    case Problem::kElementOutOfRange:
    case Problem::kNoComparison: return true;
    default: return false;
  }
}

struct Outcome {
  uint8_t error = 0;        // the run-time's
  bool checkError = false;  // any error check reports in INIT
  bool claimed = false;     // an error that claims a refusal
  std::string findings;
};

// Runs INIT{statement} after the shared CREATE, and checks the same text.
Outcome Compare(const std::string& statement) {
  const std::string text = Compact(std::string(kCreateSection) + "INIT{" + statement + "}").text;
  Outcome outcome;
  ResetEngine(text);
  ClearCommandTables();
  RegisterEngineCommands();
  RegisterCommands(kData);
  const CompactScript script = Compact(text);
  const uint32_t initLine = 1;
  const uint32_t initColumn = static_cast<uint32_t>(kCreateSection.size()) + 1;
  for (const Finding& finding : Check(script, RegisteredRows())) {
    if (!IsError(finding.problem) || finding.at < SourcePosition{initLine, initColumn}) continue;
    outcome.checkError = true;
    outcome.claimed |= ClaimsARefusal(finding.problem);
    outcome.findings += Message(finding) + "; ";
  }
  RunCreateSection(FindSection("CREATE"), createCommands, "CREATE");
  EXPECT_EQ(engine.errorNumber, 0) << "CREATE of " << text;
  engine.errorNumber = 0;
  engine.statementBudget = 64;  // a statement never runs more than a few
  ExecuteSection(nullptr, FindSection("INIT"));
  engine.statementBudget = -1;
  outcome.error = engine.errorNumber;
  return outcome;
}

void ExpectAgreement(const std::string& statement) {
  const Outcome outcome = Compare(statement);
  SCOPED_TRACE(statement);
  if (outcome.error != 0) {
    EXPECT_TRUE(outcome.checkError) << "the run-time refuses it with error " << int(outcome.error)
                                    << ", check finds no error";
  }
  if (outcome.claimed) {
    EXPECT_NE(outcome.error, 0) << "check says the run-time refuses it: " << outcome.findings;
  }
}

// Hand-picked: what authors get wrong, and the edges of the evaluator's buffers.
const char* const kExpressions[] = {
    "1+2*3",
    "(1+2)*3",
    "2*-3",
    "3--2",
    "1e-3",
    "-cos(x)*a(1,2)",
    "0",
    "0.0",
    "00",
    ".5",
    "3abc",
    "\"Bob\"",
    "1\"a\"",
    "1&&v",
    "v||w",
    "!v",
    "1,5",
    "v<w",
    "v=w",
    "sin(30)",
    "sinn(30)",
    "sin",
    "GetPixelR(1,2)",
    "a(2,3)",
    "a(2,4)",
    "a(0,11)",
    "a(0,12)",
    "a(-1,0)",
    "a(3,0)",
    "a",
    "a(1)",
    "v(0,0)",
    "v(0,1)",
    "x(0,0)",
    "a(w,1)",
    "a(1,w)",
    "sqrt(-1)",
    "1/0",
    "rand(v)",
    "abs(\"(\")",
    "sin(\"\x82\xa0\")",
    "\x82\xa0",
    "PI*2",
    "MOUSE_X",
    "mouse_x",
    "(((v)))",
    "(v",
    "v)",
    "sin(v",
    "sin((v)",
    "fix(1,2)",
    "a(1,2,3)",
};
const char* const kConditions[] = {
    "v==1",  "v=>0",     "v=<0",      "!v==0", "v==1&&w==2", "v==1||w==2", "v=1",  "v",      "(v==1)", "(v)==(1)",
    "v<w<3", "sin(v)>0", "a(2,4)==0", "u==0",  "\"a\"==0",   "v!=0",       "v<>0", "0.0==0", "v>=",    "==v",
};

TEST(CheckAgreesWithTheEvaluator, OnHandPickedExpressionsAndConditions) {
  for (const char* expression : kExpressions) ExpectAgreement(std::string("x=") + expression + ";");
  for (const char* condition : kConditions) ExpectAgreement(std::string("if(") + condition + "){}");
  // The buffers' edges: a token of 127 bytes and of 128, an argument text of 126 and 127, a
  // comparison side of 131 and 132 bytes, 128 entries and 129.
  const std::string longName(127, 'n');
  ExpectAgreement(longName + "=1;x=" + longName + ";");
  ExpectAgreement("x=" + std::string(128, 'n') + ";");
  for (const size_t length : {126, 127}) ExpectAgreement("x=sin(" + std::string(length - 1, '1') + "+" + ");");
  for (const size_t length : {131, 132}) ExpectAgreement("if(" + std::string(length, '1') + "==1){}");
  for (const size_t dashes : {127, 128}) ExpectAgreement("x=" + std::string(dashes, '-') + "1;");
}

// A generator of expressions from the pieces the evaluator treats apart.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  std::string Expression(int depth = 0) {
    std::string text = Term(depth);
    const int more = Pick(3);
    for (int i = 0; i < more; ++i) {
      text += Pick(8) ? Any({"+", "-", "*", "/", "%"}) : Any({"--", "&&", ","});
      text += Term(depth);
    }
    return text;
  }

  std::string Condition() {
    switch (Pick(8)) {
      case 0: return Expression();
      case 1: return Expression() + Any({"=>", "=<", "=", "<>"}) + Expression();
      case 2: return "(" + Expression() + Any({"==", "<"}) + Expression() + ")";
      default: return Expression() + Any({"==", "!=", ">=", "<=", ">", "<"}) + Expression();
    }
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string Any(std::initializer_list<const char*> choices) {
    return *(choices.begin() + Pick(static_cast<int>(choices.size())));
  }

  std::string Index() { return Pick(3) ? Any({"0", "1", "2", "2.9"}) : Any({"3", "4", "-1", "11", "12"}); }

  // Mostly what a program holds; now and then what the evaluator refuses or misreads.
  std::string Term(int depth) {
    const int pick = Pick(depth < 3 ? 24 : 19);
    if (pick < 5) return Any({"0", "1", "2.5", "1e3", ".5", "16777217", "255"});
    if (pick < 9) return Any({"v", "w", "x", "a", "PI", "MOUSE_X", "SEC"});
    if (pick < 11) return "a(" + Index() + "," + Index() + ")";
    // Elements: a variable index only where no literal can carry it out of the array.
    if (pick < 12) return Any({"a(v,1)", "a(w,0)", "a(1,w)", "v(0,0)", "x(0,0)", "v(0,1)", "v(1,0)"});
    switch (pick) {
      case 12: return Any({"0.0", "00", "3abc", "1e", "9999999999999999999999"});
      case 13: return Any({"u", "zz", "sin", "\x82\xa0"});
      case 14: return Any({"\"abc\"", "\"\x82\xa0\x82\xa2\"", "\"a,b\"", "\"(\"", "\"\""});
      case 15: return Any({"!", "&", "|", "=", "<"}) + Any({"v", "1"});
      case 16: return std::string(Pick(2) ? 128 : 127, 'q');
      case 17: return std::string(Pick(2) ? 60 : 20, '9');
      case 18: return "abs(" + std::string(Pick(2) ? 126 : 127, '1') + ")";
      case 19:
      case 20: return "(" + Expression(depth + 1) + ")";
      case 21:
      case 22: return Any({"sin(", "sqrt(", "rand(", "fix(", "nofn(", "GetPixelR("}) + Expression(depth + 1) + ")";
      default: return "sin(" + Expression(depth + 1) + Any({"", ",1", ")", "("}) + ")";
    }
  }

  std::mt19937 random_;
};

TEST(CheckAgreesWithTheEvaluator, OnGeneratedExpressionsAndConditions) {
  Generator generator(24);
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    const std::string expression = generator.Expression();
    if (expression.find("//") != std::string::npos || expression.size() > 240) continue;
    ExpectAgreement("x=" + expression + ";");
    const std::string condition = generator.Condition();
    if (condition.find("//") != std::string::npos || condition.size() > 400) continue;
    ExpectAgreement("if(" + condition + "){}");
  }
}

}  // namespace
}  // namespace rokuro
