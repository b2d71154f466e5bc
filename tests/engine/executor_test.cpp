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

TEST_F(ExecutorTest, LoopCounts) {
  struct Case {
    std::string count;
    double turns;
  } cases[] = {{"0", 0}, {"-3", 0}, {"2.9", 2}, {"16", 16}, {"n", 3}};
  for (const Case& c : cases) {
    Load("A{n=3;t=0;loop(" + c.count + "){t=t+1;n=10;}after=1;}");
    Run("A");
    EXPECT_EQ(Value("t"), c.turns) << c.count;  // the count is read once, when the loop starts
    EXPECT_EQ(Value("after"), 1) << c.count;
  }
}

TEST_F(ExecutorTest, NestedLoopsAndBlocksEndingTogether) {
  Load("A{y=0;s=0;loop(4){k=0;loop(y){s=s+1;k=k+1;}y=y+1;}done=1;}");
  Run("A");
  EXPECT_EQ(Value("s"), 0 + 1 + 2 + 3);
  EXPECT_EQ(Value("done"), 1);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ExecutorTest, IfRunsOrSkipsItsBlock) {
  Load("A{a=0;b=0;if(1==1){a=1;}if(1==2){b=1;}if(2>1){if(3>4){b=2;}a=a+1;}c=1;}");
  Run("A");
  EXPECT_EQ(Value("a"), 2);
  EXPECT_EQ(Value("b"), 0);
  EXPECT_EQ(Value("c"), 1);
}

TEST_F(ExecutorTest, CallAndReturn) {
  Load(
      "A{r=0;call(\"B\");r=r+10;call(\"B\");}"
      "B{i=0;loop(5){i=i+1;if(i==2){r=r+1;return;}}r=r+100;}");
  Run("A");
  EXPECT_EQ(Value("r"), 12);  // return leaves the loops of B and continues after the call
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ExecutorTest, ReturnAtTopLevelEndsTheRun) {
  Load("A{part=-1;loop(3){if(part<0){return;}}x=1;}");
  Run("A");
  EXPECT_EQ(variables.Find("x"), -1);
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_TRUE(host.events.empty());
}

TEST_F(ExecutorTest, RecursionStopsAt128Blocks) {
  Load("A{n=0;call(\"B\");}B{n=n+1;call(\"B\");}");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrBlockDepth);
  EXPECT_EQ(Value("n"), 127);  // the section block and 127 calls
}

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

TEST_F(ExecutorTest, CallOfMissingSectionFailsInTheCallingSection) {
  Load("A{call(\"B\");}B{call(\"Nothing\");after=1;}");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrSectionNotFound);
  EXPECT_EQ(variables.Find("after"), -1);
  EXPECT_EQ(host.events.front(), "failed:18:B:call(\"Nothing\")");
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

TEST_F(ExecutorTest, EmptyBodiesAndStraySemicolons) {
  Load("A{;;loop(3){}if(1==1){}x=1;;}");
  Run("A");
  EXPECT_EQ(Value("x"), 1);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(ExecutorTest, BlockWithoutBraceIsRefused) {
  Load("A{loop(3)x=1;");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrMalformed);
  Load("A{if(1==2)x=1;");
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrMalformed);
}

TEST_F(ExecutorTest, UnclosedSectionRunsToTheEndOfTheText) {
  Load("A{x=1;loop(2){y=1;");
  Run("A");
  EXPECT_EQ(Value("y"), 1);
  EXPECT_EQ(engine.errorNumber, kNoError);
}

}  // namespace
}  // namespace rokuro::testing
