// Loops, conditions, calls, return, end, and how failures and close guards are handled.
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
  static const CommandEntry kEvent[] = {{"Event", [](Window*, std::string_view) { RunSection(nullptr, "A"); }}};
  runCommands.Register(kEvent);
  Run("Z");
  Run("A");
  EXPECT_EQ(Value("d"), kRunNestingLimit);
  EXPECT_EQ(engine.errorNumber, kErrBlockDepth);
  EXPECT_EQ(variables.Find("after"), -1);
  ASSERT_GE(host.events.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(host.events.begin(), host.events.begin() + 5),
            (std::vector<std::string>{"timer:1", "closefile", ErrorReport(), "close", "failed:19:A:Event"}));
  EXPECT_TRUE(engine.runWindows.empty());
}

TEST_F(ExecutorTest, FailureReportsStopsAndCloses) {
  Load("A{x=undefined+1;y=2;}");
  engine.guards.main = true;
  Run("A");
  EXPECT_EQ(Value("x"), 1);
  EXPECT_EQ(variables.Find("y"), -1);
  EXPECT_EQ(engine.errorNumber, kErrUndefinedName);
  EXPECT_FALSE(engine.guards.main);
  EXPECT_EQ(host.events, (std::vector<std::string>{"failed:4:A:x=undefined+1", "timer:1", "closefile",
                                                   ErrorReport(), "close"}));
}

TEST_F(ExecutorTest, PendingErrorRunsNothingAndReportsAgain) {
  Load("A{x=undefined;}PAINT{p=1;}");
  Run("A");
  host.events.clear();
  Run("PAINT");
  EXPECT_EQ(variables.Find("p"), -1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"timer:1", "closefile", ErrorReport(), "close"}));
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

TEST_F(ExecutorTest, CloseGuards) {
  // A missing CLOSE section lets the window close; an existing one keeps it open unless it ends.
  Load("A{}");
  Run("CLOSE");
  EXPECT_FALSE(engine.guards.main);

  Load("CLOSE{x=1;}");
  Run("CLOSE");
  EXPECT_TRUE(engine.guards.main);

  Load("CLOSE{end;x=1;}");
  Run("CLOSE");
  EXPECT_FALSE(engine.guards.main);
  EXPECT_EQ(variables.Find("x"), -1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"close"}));
}

TEST_F(ExecutorTest, EndWhileADialogIsOpenClearsOnlyTheDialogGuard) {
  Load("A{end;}DlgCLOSE{}");
  engine.guards.dialog = true;
  Run("A");
  EXPECT_TRUE(engine.guards.main);
  EXPECT_FALSE(engine.guards.dialog);
}

TEST_F(ExecutorTest, DialogSectionsArePrefixedAndUseTheDialogGuardAndTimer) {
  Load("ID_newINIT{x=undefined;}");
  engine.guards.dialog = true;
  RunDialogSection(nullptr, "ID_new", "INIT");
  EXPECT_FALSE(engine.guards.dialog);
  EXPECT_TRUE(engine.guards.main);
  EXPECT_EQ(host.events[1], "timer:2");

  Load("A{}");
  engine.guards.dialog = true;
  RunDialogSection(nullptr, "ID_new", "CLOSE");
  EXPECT_FALSE(engine.guards.dialog);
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
