// How commands take integer, real and text arguments out of an argument string.
#include <cmath>
#include <limits>

#include "engine/call.h"
#include "engine/error_number.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class ArgumentsTest : public EngineTest {};

TEST_F(ArgumentsTest, ToInt32TruncatesThroughSixtyFourBits) {
  struct Case {
    double value;
    int32_t expected;
  } cases[] = {
      {2147483648.0, -2147483647 - 1},  // wraps
      {4294967297.0, 1},
      {9.3e18, 0},  // beyond 64 bits
  };
  for (const Case& c : cases) EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
}

TEST_F(ArgumentsTest, LineTakesFiveArgumentsThroughNestedCalls) {
  Declare("pos", 16, 3);
  const int pos = variables.Find("pos");
  *variables.Element(pos, 1, 0) = 11;
  *variables.Element(pos, 1, 1) = 12;
  *variables.Element(pos, 2, 0) = 21;
  *variables.Element(pos, 2, 1) = 22;
  variables.GrowStore(1, "y");
  *variables.Element(variables.Append("y", 1, 1), 0, 0) = 1;
  int32_t out[5] = {};
  Call(nullptr, "pos(y,0),pos(y,1),pos((y+1)%16,0),pos((y+1)%16,1),3").Ints(0, 4, out);
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ((std::vector<int32_t>(out, out + 5)), (std::vector<int32_t>{11, 12, 21, 22, 3}));
}

TEST_F(ArgumentsTest, ExtraPiecesAreIgnoredAndMissingOnesAreZero) {
  int32_t out[7] = {-1, -1, -1, -1, -1, -1, -1};
  Call(nullptr, "1,2,3,4,5,6,7").Ints(0, 5, out);
  EXPECT_EQ(out[5], 6);
  EXPECT_EQ(out[6], -1);
  Call(nullptr, "1,2").Ints(0, 5, out);
  EXPECT_EQ((std::vector<int32_t>(out, out + 6)), (std::vector<int32_t>{1, 2, 0, 0, 0, 0}));
  Call(nullptr, "1,,3").Ints(1, 1, out);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ArgumentsTest, FailingPieceCountsAsZeroAndTheRestStillEvaluate) {
  int32_t out[3] = {};
  Call(nullptr, "nothing,5,6").Ints(0, 2, out);
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
  EXPECT_EQ((std::vector<int32_t>(out, out + 3)), (std::vector<int32_t>{0, 5, 6}));
}

TEST_F(ArgumentsTest, RealArgumentKeepsItsSinglePrecisionFraction) {
  EXPECT_EQ(Call(nullptr, "\"x\",2.5").Real(1), 2.5);
  EXPECT_EQ(Call(nullptr, "0.1").Real(0), static_cast<double>(0.1f));
}

// MessBox("a,b","t",0,0): text arguments see the comma inside the first quotes as a separator
// only when counting towards a later piece; the integer split sees pieces "a  b"  "t"  0  0.
TEST_F(ArgumentsTest, TextArgumentsCountCommasInsideEarlierQuotes) {
  const std::string_view args = R"("a,b","t",0,0)";
  EXPECT_EQ(TextArg(args, 0), "a,b");
  EXPECT_EQ(TextArg(args, 1), ",");
  int32_t out[4] = {9, 9, 9, 9};
  Call(nullptr, args).Ints(2, 3, out);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);  // piece 2 is "t" with its quotes
}

TEST_F(ArgumentsTest, TextArgumentCases) {
  struct Case {
    std::string_view args;
    int n;
    std::string_view expected;
  } cases[] = {
      {R"("ID_edit",n)", 1, ""},  // a variable is no text
      {R"("ID_edit","	Set3DCenter(400,300,2000) ;")", 1, "\tSet3DCenter(400,300,2000) ;"},
      {R"(f(a,b),"x")", 1, "x"},  // commas inside parentheses do not count
      {R"("open)", 0, "open"},    // runs to the end without its closing quote
      {R"("a","b")", 5, ""},      // beyond the last piece
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextArg(c.args, c.n), c.expected) << c.args << " #" << c.n;
}

}  // namespace
}  // namespace rokuro::testing
