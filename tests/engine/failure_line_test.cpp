// The failure line: the number, the section that ran, the statement, the number's description and
// what the failing statement knew of the values involved; code page 932 texts come out as UTF-8.
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class FailureLineTest : public EngineTest {};

TEST_F(FailureLineTest, TellsWhatFailedWithTheValuesInvolved) {
  struct Case {
    std::string section, script, line;
  } cases[] = {
      {"KEYDOWN", "KEYDOWN{i=13;if(KEY==keys(0,i)){}}",
       "error 10 in KEYDOWN: if(KEY==keys(0,i)) — index outside the array: keys(0,13), size 1×13"},
      {"A", "A{keys(-1,0)=2;}", "error 10 in A: keys(-1,0)=2 — index outside the array: keys(65535,0), size 1×13"},
      {"A", "A{x=zz+1;}", "error 4 in A: x=zz+1 — undefined name: zz"},
      {"A", "A{x=2*nofun(2);}", "error 30 in A: x=2*nofun(2) — no array or value function of that name: nofun"},
      {"A", "A{call(\"Nothing\");}", "error 18 in A: call(\"Nothing\") — no section of that name: Nothing"},
      {"A", "A{call(\"B\");}B{q=zz;}", "error 4 in B: q=zz — undefined name: zz"},
      {"A", "A{DataInit(\"\x95\xdb\x91\xb6\",1);}",
       "error 12 in A: DataInit(\"保存\",1) — no variable of that name: 保存"},
      {"A", "A{if(keys){}}", "error 9 in A: if(keys) — malformed statement: the condition compares nothing"},
      {"A", "A{closefile;}", "error 6 in A: closefile — no command, keyword or assignment"},
  };
  for (const Case& c : cases) {
    Load(c.script);
    Declare("keys", 1, 13);
    Run(c.section);
    EXPECT_EQ(host.failureLines, std::vector<std::string>{c.line}) << c.script;
    host.failureLines.clear();
  }
}

}  // namespace
}  // namespace rokuro::testing
