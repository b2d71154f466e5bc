// Which statements are commands, keywords or assignments, and the engine's own commands.
#include "engine/error_number.h"
#include "engine/texts.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class DispatcherTest : public EngineTest {};

TEST_F(DispatcherTest, StatementKinds) {
  struct Case {
    std::string body;
    uint8_t error;
    std::vector<std::string> recorded;
  } cases[] = {
      {"Rec;", kNoError, {""}},                                      // no parentheses: empty argument string
      {"rec;", kErrBadStatement, {}},                                // names are case-sensitive
      {"Rec(1,2);", kNoError, {"1,2"}}, {"Rec=1;", kNoError, {}},    // an assignment to a variable named Rec
      {"loop2=5;if=1;", kNoError, {}},  {"Seven();", kNoError, {}},  // a value function as a statement drops its result
      {"(1);", kNoError, {}},                                        // no command name: nothing happens
  };
  for (const Case& c : cases) {
    Load("A{" + c.body + "}");
    Run("A");
    EXPECT_EQ(engine.errorNumber, c.error) << c.body;
    EXPECT_EQ(Recorded(), c.recorded) << c.body;
  }
  Load("A{loop2=5;if=1;}");
  Run("A");
  EXPECT_EQ(Value("loop2"), 5);
  EXPECT_EQ(Value("if"), 1);
}

TEST_F(DispatcherTest, CommandsComeBeforeArrays) {
  Load("A{Rec(1,2)=5;}");
  Declare("Rec", 2, 2);
  Run("A");
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1,2)=5"}));
  EXPECT_EQ(*variables.Element(variables.Find("Rec"), 1, 1), 0);
}

TEST_F(DispatcherTest, Beep) {
  Load("A{Beep(48);Beep(nothing);}");
  Run("A");
  EXPECT_EQ(host.events[0], "beep:48");
  EXPECT_EQ(host.events[1].rfind("failed:4:", 0), 0u) << host.events[1];  // no second beep
}

TEST_F(DispatcherTest, WinExecWarnsAndGoesOn) {
  Load(R"(A{WinExec("missing-program --x");x=1;WinExec("FILE_NAME");})");
  host.programStarts = false;
  Run("A");
  EXPECT_EQ(Value("x"), 1);
  EXPECT_EQ(engine.errorNumber, kNoError);
  const std::string warning = std::string(texts::kCannotStart) + "|" + std::string(texts::kWarningCaption) + "|warning";
  EXPECT_EQ(host.events, (std::vector<std::string>{"start:missing-program --x", "message:missing-program --x" + warning,
                                                   "start:/tmp/current.dat", "message:/tmp/current.dat" + warning}));
}

TEST_F(DispatcherTest, WinHelpOpensTheResolvedFile) {
  Load(R"(A{WinHelp("FILE_NAME");})");
  Run("A");
  EXPECT_EQ(host.events, (std::vector<std::string>{"help:/tmp/current.dat"}));
}

}  // namespace
}  // namespace rokuro::testing
