// Assignments, arrays, Data and DataInit.
#include "engine/call.h"
#include "engine/error_number.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class VariableStoreTest : public EngineTest {
 protected:
  // Runs `body` as section A after declaring the arrays the body needs with Data.
  void RunBody(std::string body, std::string_view dataArgs = "") {
    Load("A{" + body + "}");
    if (!dataArgs.empty()) CallHandler(Data, nullptr, dataArgs);
    Run("A");
  }
};

TEST_F(VariableStoreTest, PlainAssignmentCreatesThenChanges) {
  RunBody("cr=128;cg=cr+1;cr=5;");
  EXPECT_EQ(Value("cr"), 5);
  EXPECT_EQ(Value("cg"), 129);
  EXPECT_EQ(variables.Count(), 2);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(VariableStoreTest, SpacesBecomePartOfTheName) {
  RunBody("x = 1;");
  EXPECT_EQ(Value("x "), 1);
  engine.errorNumber = 0;
  Eval("x");
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
}

TEST_F(VariableStoreTest, ArrayElements) {
  RunBody("pos(15,2)=1;pos=7;pos(1,5)=3;", "\"pos\",16,3");
  const int pos = variables.Find("pos");
  EXPECT_EQ(*variables.Element(pos, 15, 2), 1);
  EXPECT_EQ(*variables.Element(pos, 0, 0), 7);
  EXPECT_EQ(*variables.Element(pos, 2, 2), 3);  // a column past the shape runs into the next row
  EXPECT_EQ(variables.SlotCount(), 48u);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(VariableStoreTest, ElementAssignmentErrors) {
  struct Case {
    std::string body;
    uint8_t error;
  } cases[] = {
      {"pos(16,0)=1;", kErrElementRange},
      {"=1;", kErrBadStatement},
      {"justaname;", kErrBadStatement},
  };
  for (const Case& c : cases) {
    RunBody(c.body, "\"pos\",16,3");
    EXPECT_EQ(engine.errorNumber, c.error) << c.body;
    EXPECT_EQ(variables.Count(), 1) << c.body;
  }
}

// Statements keep where their names' slots are; every variable made since (which may move the
// store) and a name that comes into being later must be seen by the statements already read.
TEST_F(VariableStoreTest, ReadStatementsFollowTheStoreAsItGrows) {
  Load("A{a=1;b=a+1;i=0;loop(40){t(0,1)=t(0,1)+b;c=a+b+t(0,1);i=i+1;}}B{y=z+a;}C{z=5;v1=1;v2=2;v3=3;v4=4;}");
  CallHandler(Data, nullptr, "\"t\",1,2");
  Run("B");
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
  engine.errorNumber = 0;
  Run("A");
  Run("C");
  Run("B");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(Value("y"), 6);
  EXPECT_EQ(Value("c"), 1 + 2 + 160);
  EXPECT_EQ(*variables.Element(variables.Find("t"), 0, 1), 160);
}

// A condition or an assignment that once failed on a missing name, or once ran while a variable
// existed, follows the store: the name declared later is read, and a store cleared and made again
// is read at its new slots.
TEST_F(VariableStoreTest, ConditionsAndAssignmentsSeeNamesDeclaredLater) {
  Load("A{r=0;if(q==1){r=q+1;}s=q*2;}B{q=1;}");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
  engine.errorNumber = 0;
  Run("B");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(Value("r"), 2);
  EXPECT_EQ(Value("s"), 2);
  variables.Clear();
  CallHandler(Data, nullptr, "\"pad\",1,5");
  Run("B");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(Value("r"), 2);
  EXPECT_EQ(Value("s"), 2);
}

TEST_F(VariableStoreTest, DataChecks) {
  struct Case {
    std::string args;
    uint8_t error;
  } cases[] = {
      {R"("a",0,5)", kErrRange},     {R"("a",-1,5)", kErrDataSize},    {R"("a",256,256)", kErrDataSize},
      {R"("a",255,256)", kNoError},  {R"("a",65536,1)", kErrDataSize}, {R"("pos",2,2)", kErrNameInUse},
      {R"("x",2,2)", kErrNameInUse},
  };
  for (const Case& c : cases) {
    Load("A{}");
    Declare("pos", 16, 3);
    variables.GrowStore(1, "x");
    variables.Append("x", 1, 1);
    CallHandler(Data, nullptr, c.args);
    EXPECT_EQ(engine.errorNumber, c.error) << c.args;
  }
}

TEST_F(VariableStoreTest, OverlongAssignmentIsRefused) {
  RunBody("x=" + std::string(260, '1') + ";");
  EXPECT_EQ(engine.errorNumber, kErrTooLong);
  EXPECT_EQ(variables.Count(), 0);
}

}  // namespace
}  // namespace rokuro::testing
