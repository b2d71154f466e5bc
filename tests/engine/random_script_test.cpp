// Random scripts never crash or hang the engine: every scan, buffer and index stays bounded.
#include <random>

#include "engine/arguments.h"
#include "engine/dispatcher.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

// Pieces of real statements, so that random scripts reach deep into the executor and evaluator.
const char* const kPieces[] = {
    "A",  "B",     "{",      "}",      ";",      "(",     ")",    ",",     "\"",   "=",       "==",  "<",
    ">",  "!=",    "+",      "-",      "*",      "/",     "%",    "0",     "1",    "2",       "3",   "x",
    "y",  "pos",   "loop(",  "if(",    "call(\"A\")", "call(\"B\")", "return", "end", "Rec(", "Seven()",
    "sin(", "rand(", "pos(1,2)", "DataInit(\"pos\",1)", "\x82\xa0", "\x95{", "x=", "pos(",  "e",  ".",
};

std::string RandomScript(std::mt19937& random, bool rawBytes) {
  std::string text;
  const int length = std::uniform_int_distribution<int>(0, 300)(random);
  if (rawBytes) {
    for (int i = 0; i < length; ++i) text += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    return text;
  }
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  for (int i = 0; i < length / 3; ++i) text += kPieces[pick(random)];
  return text;
}

class RandomScriptTest : public EngineTest {};

TEST_F(RandomScriptTest, EveryBlockOfRandomTextRunsToAnEnd) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 20000; ++round) {
    const std::string script = RandomScript(random, round % 2 == 0);
    Load(script);
    Data(nullptr, R"("pos",4,4)");
    for (Position p = 0; p < engine.script.End(); ++p) {
      if (engine.script.At(p) != '{') continue;
      engine.errorNumber = 0;
      engine.guards = {};
      ExecuteSection(nullptr, p);
    }
    RunSection(nullptr, "A");
    // The scanners and argument splitters on the same text, from every position.
    for (Position p = 0; p <= engine.script.End(); p += 7) {
      FindBlockEnd(p);
      NextStatement(p);
      StatementBuffer statement;
      StatementText(p, statement);
      const std::string_view args = ArgumentString(statement.View());
      int32_t out[4];
      engine.errorNumber = 0;
      IntArgs(nullptr, args, 0, 3, out);
      TextArg(args, 2);
      EvaluateCondition(nullptr, args);
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace rokuro::testing
