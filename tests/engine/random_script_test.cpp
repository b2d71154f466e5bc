// Random scripts never crash or hang the engine: every scan, buffer and index stays bounded, every
// failure leaves an error number the run-time defines, and the same script always does the same.
#include <random>

#include "engine/call.h"
#include "engine/dispatcher.h"
#include "engine/error_number.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

// Pieces of real statements, so that random scripts reach deep into the executor and evaluator.
// clang-format off
const char* const kPieces[] = {
    "A",  "B",     "{",      "}",      ";",      "(",     ")",    ",",     "\"",   "=",       "==",  "<",
    ">",  "!=",    "+",      "-",      "*",      "/",     "%",    "0",     "1",    "2",       "3",   "x",
    "y",  "pos",   "loop(",  "if(",    "call(\"A\")", "call(\"B\")", "return", "end", "Rec(", "Seven()",
    "sin(", "rand(", "pos(1,2)", "DataInit(\"pos\",1)", "\x82\xa0", "\x95{", "x=", "pos(",  "e",  ".",
};
// clang-format on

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

class RandomScriptTest : public EngineTest {
 protected:
  // Runs every block of the loaded script, then section A; the variables and error numbers after it.
  std::string RunEveryBlock(const std::string& script) {
    Load(script);
    Declare("pos", 4, 4);
    std::string dump;
    for (Position p = 0; p < engine.script.End(); ++p) {
      if (engine.script.At(p) != '{') continue;
      engine.errorNumber = 0;
      ExecuteSection(nullptr, p);
      EXPECT_TRUE(IsDefinedErrorNumber(engine.errorNumber)) << int(engine.errorNumber) << " from " << script;
      dump += std::to_string(engine.errorNumber) + ";";
    }
    RunSection(nullptr, "A");
    dump += std::to_string(engine.errorNumber) + "|";
    for (int v = 0; v < variables.Count(); ++v) {
      dump += std::string(variables.Name(v)) + "=";
      for (uint32_t r = 0; r < variables.Rows(v); ++r) {
        for (uint32_t c = 0; c < variables.Columns(v); ++c) dump += std::to_string(*variables.Element(v, r, c)) + ",";
      }
    }
    return dump;
  }
};

TEST_F(RandomScriptTest, EveryBlockOfRandomTextRunsToAnEnd) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 20000; ++round) {
    const std::string script = RandomScript(random, round % 2 == 0);
    const std::string first = RunEveryBlock(script);
    // rand is reseeded from its argument, so nothing but the script decides what a run does.
    if (round % 10 == 0) {
      EXPECT_EQ(RunEveryBlock(script), first) << script;
    }
    // The scanners and argument splitters on the same text, from every position.
    for (Position p = 0; p <= engine.script.End(); p += 7) {
      EXPECT_LE(FindBlockEnd(engine.script.View(), p), engine.script.End());
      EXPECT_LE(NextStatement(engine.script.View(), p), engine.script.End());
      StatementBuffer statement;
      StatementText(engine.script.View(), p, statement);
      const std::string_view args = ArgumentString(statement.View());
      int32_t out[4];
      engine.errorNumber = 0;
      Call(nullptr, args).Ints(0, 3, out);
      TextArg(args, 2);
      EvaluateCondition(nullptr, args);
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace rokuro::testing
