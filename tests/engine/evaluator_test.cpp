// Expression values, priorities, single-precision rounding, value functions and conditions.
#include <cmath>

#include "engine/error_number.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class EvaluatorTest : public EngineTest {
 protected:
  void SetUp() override {
    Load("CREATE{}");
    Declare("pos", 16, 3);
    *variables.Element(variables.Find("pos"), 3, 0) = 5;
    *variables.Element(variables.Find("pos"), 0, 0) = 8;
    for (const char* name : {"x", "y", "n1", "n2"}) {
      variables.GrowStore(1, name);
      variables.Append(name, 1, 1);
    }
    *variables.Element(variables.Find("y"), 0, 0) = 3;
    *variables.Element(variables.Find("n1"), 0, 0) = 255;
    *variables.Element(variables.Find("n2"), 0, 0) = 255;
  }
};

TEST_F(EvaluatorTest, Values) {
  struct Case {
    std::string_view text;
    double expected;
  } cases[] = {
      {"", 0},
      {" 1", 1},
      {"rand(0)", 38},
      {"rand(5)", 54},
      {"AscType(65)", 1},
      {"AscType(130)", 0},
      {"AscType(200)", 1},
      {"Seven()+Seven()*2", 21},
      {"(1+2", 3},  // an unclosed parenthesis still reduces
      {"((1+2)", 3},
  };
  for (const Case& c : cases) {
    engine.errorNumber = 0;
    EXPECT_EQ(Eval(c.text), c.expected) << c.text;
    EXPECT_EQ(engine.errorNumber, kNoError) << c.text;
  }
}

// The degree factor is slightly less than pi / 180, so cos(90) is not 0.
TEST_F(EvaluatorTest, DegreeFactorLeavesCosineOfNinetyAboveZero) { EXPECT_NEAR(Eval("cos(90)"), 2.967128e-13, 1e-19); }

TEST_F(EvaluatorTest, ErrorsCountAsZeroAndEvaluationGoesOn) {
  struct Case {
    std::string_view text;
    double expected;
    uint8_t error;
  } cases[] = {
      {"00", 0, kErrUndefinedName},
      {"0x10", 0, kErrUndefinedName},
      {"sin(undefined)+1", 1, kErrUndefinedName},  // the argument error stays; sin of 0
      {"1)+2", 0, kErrMalformed},                  // a `)` without `(` leaves nothing to reduce
      {"f(1", 0, kErrMalformed},
      {"pos(-1,0)", 0, kErrElementRange},  // row -1 is 65,535
  };
  for (const Case& c : cases) {
    engine.errorNumber = 0;
    EXPECT_EQ(Eval(c.text), c.expected) << c.text;
    EXPECT_EQ(engine.errorNumber, c.error) << c.text;
  }
}

// A value function's arguments and result are its own: what a call nested in its arguments read or
// gave is no argument or result of the outer call. `Pick(n)` gives n * 10 below 3, nothing from 3 to
// 5, and fails with error 16 above; `Early(n)` sets its result to 5 before it evaluates its argument;
// `Pair(a,b)` gives a * 10 + b.
TEST_F(EvaluatorTest, NestedValueFunctionsLeaveNoResultToTheCallAroundThem) {
  static const CommandEntry kNested[] = {
      {"Pick",
       [](Call& call) {
         const double n = call.Whole();
         if (n > 5) call.Fail(kErrRange);
         if (n < 3) call.Result(n * 10);
       },
       kStatementAndValue},
      {"Early",
       [](Call& call) {
         call.Result(5);
         call.Whole();
       },
       kStatementAndValue},
      {"Pair", [](Call& call) { call.Result(call.Real(0) * 10 + call.Real(1)); }, kStatementAndValue},
  };
  runCommands.Register(kNested);
  struct Case {
    std::string_view text;
    double expected;
    uint8_t error;
  } cases[] = {
      {"Pick(fix(99))", 0, kErrRange},
      {"Pick(fix(4))", 0, kNoError},
      {"Pick(fix(2))", 20, kNoError},
      {"2+Pick(fix(99))*3", 2, kErrRange},
      {"Pick(Pick(fix(1)))", 0, kErrRange},
      {"Early(fix(7))", 5, kNoError},
      {"Early(Pick(fix(2)))+Pick(1)", 15, kNoError},
      {"Pair(Pair(1,2),Pair(3,Pick(0)))", 150, kNoError},
  };
  for (const Case& c : cases) {
    engine.errorNumber = 0;
    EXPECT_EQ(Eval(c.text), c.expected) << c.text;
    EXPECT_EQ(engine.errorNumber, c.error) << c.text;
  }
}

TEST_F(EvaluatorTest, SystemVariablesComeFromTheHostAndCannotBeShadowed) {
  engine.system.mouseX = 17;
  engine.system.answer = -1;
  engine.system.key = 0xFFFFFFFF;
  Load("A{PI=3;MOUSE_X=5;}");
  engine.system.mouseX = 17;
  Run("A");
  EXPECT_EQ(Eval("MOUSE_X"), 17);
  EXPECT_EQ(Eval("PI"), static_cast<double>(3.14159265359f));
  EXPECT_EQ(Value("PI"), 3);  // the variable exists but reading never reaches it
  const double year = Eval("YEAR");
  EXPECT_GE(year, 2024);
  EXPECT_GE(Eval("SEC"), 0);
  EXPECT_LE(Eval("MONTH"), 12);
}

TEST_F(EvaluatorTest, Conditions) {
  struct Case {
    std::string_view text;
    int expected;
  } cases[] = {
      {"y!=3", 0},
      {"1+2==3", 1},
      {"(y)==(3)", 1},
      {"((y==3))", 1},
  };
  for (const Case& c : cases) {
    engine.errorNumber = 0;
    EXPECT_EQ(EvaluateCondition(nullptr, c.text), c.expected) << c.text;
  }
  engine.errorNumber = 0;
  EXPECT_EQ(EvaluateCondition(nullptr, "y"), 0);
  EXPECT_EQ(engine.errorNumber, kErrMalformed);
  engine.errorNumber = 0;
  EvaluateCondition(nullptr, std::string(132, '1') + "==1");
  EXPECT_EQ(engine.errorNumber, kErrTooLong);
}

// Every value is rounded to the nearest single-precision value; past the single range it becomes
// infinite, as the processor rounds, and so does every result of a reduction.
TEST(SingleRounding, RoundsToNearestAndTakesValuesPastTheRangeToInfinity) {
  constexpr double kMax = 3.4028234663852886e38;
  constexpr double kOverflow = 3.4028235677973366e38;  // half a unit past kMax
  struct Case {
    double value;
    double expected;
  } cases[] = {
      {0.1, 0.100000001490116119384765625},
      {16777217, 16777216},  // a tie goes to the even neighbour
      {16777219, 16777220},
      {kMax, kMax},
      {std::nextafter(kOverflow, 0.0), kMax},
      {kOverflow, HUGE_VAL},
      {-kOverflow, -HUGE_VAL},
      {1e300, HUGE_VAL},
      {-1e300, -HUGE_VAL},
      {1e-46, 0},
      {1e-45, 1.401298464324817e-45},  // the smallest subnormal
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToSingle(c.value), c.expected) << c.value;
  EXPECT_TRUE(std::isnan(RoundToSingle(NAN)));
  EXPECT_TRUE(std::signbit(RoundToSingle(-0.0)));

  const double third = RoundToSingle(1.0 / 3);
  EXPECT_EQ(Combine(1, '/', 3), third);
  EXPECT_EQ(Combine(third, '*', 3), RoundToSingle(third * 3));
  EXPECT_EQ(Combine(kMax, '+', kMax), HUGE_VAL);
  EXPECT_EQ(Combine(16777216, '+', 1), 16777216);
  EXPECT_EQ(Combine(-7, '%', 3), -1);
  EXPECT_TRUE(std::signbit(Combine(-6, '%', 3)));
}

}  // namespace
}  // namespace rokuro::testing
