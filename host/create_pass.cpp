// The CREATE walker keeps a stack of 128 block levels, level 0 being the section body. There is no
// call, return or end in CREATE: such statements fall to the assignment and end as error 6.
#include "host/create_pass.h"

#include <cstdint>

#include "engine/arguments.h"
#include "engine/dispatcher.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/evaluator.h"
#include "engine/limits.h"
#include "engine/variable_store.h"

namespace rokuro {

CreateResult HandleCreateStatement(Position p, const CommandTable& table) {
  StatementBuffer text;
  if (!StatementText(p, text)) {
    SetError(kErrTooLong);
    return kCreatePlain;
  }
  const std::string_view name = CommandName(text.View());
  if (name.empty()) return kCreatePlain;
  if (const CommandHandler handler = table.Find(name, kStatement)) {
    handler(nullptr, ArgumentString(text.View()));
    return kCreatePlain;
  }
  if (engine.script.At(p) == '}') return kCreatePlain;
  if (name == "loop") return ErrorPending() ? kCreatePlain : kCreateLoop;
  if (name == "if") return ErrorPending() ? kCreatePlain : kCreateIf;
  if (Assign(nullptr, p) == 0 && !ErrorPending()) SetError(kErrBadStatement);
  return kCreatePlain;
}

namespace {

struct Level {
  Position bodyStart, bodyEnd, resume;
  int32_t count;
};

void WalkCreateSection(Position p, const CommandTable& table, Position& current) {
  Level levels[kBlockStackSize];
  int depth = 0;
  const Position sectionEnd = FindBlockEnd(p);
  levels[0] = {p + 1, sectionEnd, sectionEnd + 1, 1};
  current = p + 1;

  // Enters the block of the `loop` or `if` statement at `at`; a statement without `{` is refused.
  auto enter = [&](Position at, int32_t count) {
    if (depth + 1 >= kBlockStackSize) {
      SetError(kErrBlockDepth);
      return false;
    }
    const Position open = FindBlockStart(at);
    if (open >= engine.script.End()) {
      SetError(kErrMalformed);
      return false;
    }
    const Position end = FindBlockEnd(open);
    levels[++depth] = {open + 1, end, end + 1, count};
    current = open + 1;
    return true;
  };

  while (!ErrorPending()) {
    if (levels[depth].count <= 0) {
      current = levels[depth].resume;
      --depth;
    }
    const CreateResult result = HandleCreateStatement(current, table);
    if (ErrorPending()) return;

    StatementBuffer text;
    StatementText(current, text);
    const std::string_view args = ArgumentString(text.View());
    if (result == kCreateLoop) {
      int32_t count = 0;
      IntArgs(nullptr, args, 0, 0, &count);
      if (ErrorPending() || !enter(current, count)) return;
    } else if (result == kCreateIf) {
      const int holds = EvaluateCondition(nullptr, args);
      if (ErrorPending()) return;
      if (holds) {
        if (!enter(current, 1)) return;
      } else {
        const Position open = FindBlockStart(current);
        if (open >= engine.script.End()) {
          SetError(kErrMalformed);
          return;
        }
        current = FindBlockEnd(open) + 1;
      }
    } else {
      current = NextStatement(current);
      Level& level = levels[depth];
      if (current >= level.bodyEnd) {
        if (level.count > 1) {
          --level.count;
          current = level.bodyStart;
        } else {
          current = level.resume;
          --depth;
        }
      }
      if (depth < 0 || current >= sectionEnd) return;
    }
  }
}

}  // namespace

void RunCreatePass(Position p, const CommandTable& table, std::string_view sectionName) {
  Position current = p + 1;
  WalkCreateSection(p, table, current);
  if (!ErrorPending()) return;
  StatementBuffer text;
  StatementText(current, text);
  engine.host->StatementFailed(engine.errorNumber, sectionName, text.View());
}

}  // namespace rokuro
