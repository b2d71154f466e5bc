// Commands are looked for before keywords and assignments, so a statement whose text up to its
// first `(` is a command name always runs that command.
#include "dispatcher.h"

#include "call.h"
#include "engine_state.h"
#include "error_number.h"
#include "expression.h"
#include "limits.h"
#include "vector_state.h"

namespace rokuro {

void RunCommand(Window* window, StatementRecord& statement, const CommandTable& commands) {
  Call call(window, statement.Arguments());
  statement.Handler(commands)(call);
  ClearUpperVectorState();
}

DispatchCode DispatchOther(Window* window, StatementRecord& statement, const DispatchPlace& place) {
  const StatementShape& shape = statement.Shape();
  if (shape.tooLong) {
    SetError(kErrTooLong, "a statement takes at most " + std::to_string(kStatementSize - 1) + " bytes");
    return kDone;
  }
  if (shape.name.empty()) return kDone;  // `;` alone, or a statement that starts with `(`

  if (statement.Handler(*place.commands)) {
    RunCommand(window, statement, *place.commands);
    return kDone;
  }
  if (shape.blockEnd) return kDone;  // a block end: the executor takes over

  switch (shape.keyword) {
    case Keyword::kLoop: return kLoop;
    case Keyword::kIf: return kIf;
    case Keyword::kReturn:
      if (!place.create) return kReturn;
      break;
    case Keyword::kCall:
      if (!place.create) return kCall;
      break;
    case Keyword::kEnd:
      if (!place.create) return kEnd;
      break;
    case Keyword::kNone: break;
  }

  AssignOrFail(window, statement);
  return kDone;
}

}  // namespace rokuro
