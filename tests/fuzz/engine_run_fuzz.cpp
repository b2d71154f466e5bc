// Any bytes as a script: every block run on its own against a quiet host, with a bound on the
// statements an input may run so that loop(2147483647) ends. The author's check of the same bytes is
// the target engine_check.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/executor.h"
#include "engine/limits.h"
#include "engine/variable_store.h"
#include "tests/fuzz/engine_commands_once.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// Statements one block may run, and all blocks of one input together.
constexpr int64_t kStatementsPerBlock = 1000;
constexpr int64_t kStatementsPerInput = 5000;

void RunEveryBlock(std::string_view bytes) {
  ResetEngine(std::string(bytes));
  variables.Clear();
  int64_t left = kStatementsPerInput;
  for (Position p = 0; p < engine.script.End() && left > 0; ++p) {
    if (engine.script.At(p) != '{') continue;
    engine.errorNumber = 0;
    engine.statementBudget = std::min(kStatementsPerBlock, left);
    const int64_t given = engine.statementBudget;
    const Position stop = ExecuteSection(nullptr, p);
    left -= given - engine.statementBudget;
    FUZZ_CHECK(IsDefinedErrorNumber(engine.errorNumber));
    // A block that never closes ends at the end of the text, and the run one past it.
    FUZZ_CHECK(stop >= 0 && stop <= engine.script.End() + 1);
  }
  engine.statementBudget = -1;

  // The store keeps its 16-bit limits, and every slot it claims is there to be read.
  FUZZ_CHECK(variables.SlotCount() <= kStoreLimit);
  for (int v = 0; v < variables.Count(); ++v) {
    FUZZ_CHECK(uint64_t{variables.Rows(v)} * variables.Columns(v) <= kStoreLimit);
    if (variables.Rows(v) > 0 && variables.Columns(v) > 0) {
      FUZZ_CHECK(variables.Element(v, variables.Rows(v) - 1, variables.Columns(v) - 1) != nullptr);
    }
    FUZZ_CHECK(variables.Element(v, variables.Rows(v), 0) == nullptr);
  }
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  rokuro::fuzz::RegisterEngineCommandsOnce();
  rokuro::RunEveryBlock(bytes);
  return 0;
}
