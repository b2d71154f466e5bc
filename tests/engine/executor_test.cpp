// Loops, conditions, calls, return, end, and how failures are reported and close their window.
#include "engine/error_number.h"
#include "engine/limits.h"
#include "engine/texts.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class ExecutorTest : public EngineTest {
 protected:
  std::string ErrorReport() const {
    return "message:" + std::string(texts::kProgramError) + "|" + std::string(texts::kErrorCaption);
  }
};

// `Event` runs A inside the running A, as SetWinSize runs SIZE: the runs on the stack stop at their
// limit, and the statement that started each run fails with the one refused.
TEST_F(ExecutorTest, RunsInsideRunsStopAtTheirLimit) {
  Load("Z{d=0;}A{d=d+1;Event;after=1;}");
  static const CommandEntry kEvent[] = {{"Event", [](Call&) { RunSection(nullptr, "A"); }}};
  runCommands.Register(kEvent);
  Run("Z");
  Run("A");
  EXPECT_EQ(Value("d"), kRunNestingLimit);
  EXPECT_EQ(engine.errorNumber, kErrBlockDepth);
  EXPECT_EQ(variables.Find("after"), -1);
  ASSERT_GE(host.events.size(), 6u);
  EXPECT_EQ(
      std::vector<std::string>(host.events.begin(), host.events.begin() + 6),
      (std::vector<std::string>{"timer:1", "closefile", ErrorReport(), "unguard:main", "close", "failed:19:A:Event"}));
  EXPECT_EQ(engine.runDepth, 0u);
}

TEST_F(ExecutorTest, FailureReportsStopsAndCloses) {
  Load("A{x=undefined+1;y=2;}");
  Run("A");
  EXPECT_EQ(Value("x"), 1);
  EXPECT_EQ(variables.Find("y"), -1);
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
  EXPECT_EQ(host.events, (std::vector<std::string>{"failed:4:A:x=undefined+1", "timer:1", "closefile", ErrorReport(),
                                                   "unguard:main", "close"}));
}

TEST_F(ExecutorTest, PendingErrorRunsNothingAndReportsAgain) {
  Load("A{x=undefined;}PAINT{p=1;}");
  Run("A");
  host.events.clear();
  Run("PAINT");
  EXPECT_EQ(variables.Find("p"), -1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"timer:1", "closefile", ErrorReport(), "unguard:main", "close"}));
}

TEST_F(ExecutorTest, MissingEventSectionIsNoErrorAndClearsAPendingOne) {
  Load("PAINT{}");
  Run("PAINT");
  Run("MOUSEMOVE");
  EXPECT_EQ(engine.errorNumber, kNoError);
  engine.errorNumber = kErrUndefinedName;
  Run("SIZE");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_TRUE(host.events.empty());
}

// The host keeps the close guards; the executor tells it what drops them. A missing CLOSE section
// lets the window close; an existing one keeps it open unless it ends.
TEST_F(ExecutorTest, CloseGuardsDropOnAMissingCloseAndOnEnd) {
  Load("A{}");
  Run("CLOSE");
  EXPECT_EQ(host.events, (std::vector<std::string>{"unguard:main"}));

  Load("CLOSE{x=1;}");
  host.events.clear();
  Run("CLOSE");
  EXPECT_TRUE(host.events.empty());

  Load("CLOSE{end;x=1;}");
  Run("CLOSE");
  EXPECT_EQ(variables.Find("x"), -1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"end"}));
}

TEST_F(ExecutorTest, DialogSectionsArePrefixedAndUseTheDialogGuardAndTimer) {
  Load("ID_newINIT{x=undefined;}");
  RunDialogSection(nullptr, "ID_new", "INIT");
  EXPECT_EQ(host.events, (std::vector<std::string>{"failed:4:ID_newINIT:x=undefined", "timer:2", "closefile",
                                                   ErrorReport(), "unguard:dialog", "close"}));

  Load("A{}");
  host.events.clear();
  RunDialogSection(nullptr, "ID_new", "CLOSE");
  EXPECT_EQ(host.events, (std::vector<std::string>{"unguard:dialog"}));
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ExecutorTest, UnclosedSectionRunsToTheEndOfTheText) {
  Load("A{x=1;loop(2){y=1;");
  Run("A");
  EXPECT_EQ(Value("y"), 1);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

}  // namespace
}  // namespace rokuro::testing
