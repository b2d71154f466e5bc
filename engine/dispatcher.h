// The dispatcher: one statement becomes a command run, a keyword for the executor, or an assignment.
#pragma once

#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "script_program.h"
#include "window.h"

namespace rokuro {

enum DispatchCode { kDone = 0, kLoop = 2, kCall = 3, kIf = 4, kReturn = 5, kEnd = 6 };

// Where a statement runs: a run-time section knows all five keywords; a CREATE section knows only
// `loop` and `if`, so `call`, `return` and `end` there fall to the assignment and fail as error 6.
struct DispatchPlace {
  const CommandTable* commands;
  bool create;
};

// An assignment that stores nothing and sets no error of its own is no statement: error 6.
inline void AssignOrFail(Window* window, StatementRecord& statement) {
  if (Assign(window, statement) == 0 && !ErrorPending()) SetError(kErrBadStatement);
}

DispatchCode DispatchOther(Window* window, StatementRecord& statement, const DispatchPlace& place);
// Runs the statement's command of `commands`, which it has.
void RunCommand(Window* window, StatementRecord& statement, const CommandTable& commands);

// Most statements are assignments, loops and conditions, known as such once the command table has
// been looked in.
// Tested one by one, assignments first: a jump through a table costs more than the tests.
inline DispatchCode Dispatch(Window* window, StatementRecord& statement, const DispatchPlace& place) {
  const StatementRecord::Route route = statement.RouteIn(*place.commands);
  if (route == StatementRecord::Route::kAssign) {
    AssignOrFail(window, statement);
    return kDone;
  }
  if (route == StatementRecord::Route::kIf) return kIf;
  if (route == StatementRecord::Route::kCommand) {
    RunCommand(window, statement, *place.commands);
    return kDone;
  }
  if (route == StatementRecord::Route::kLoop) return kLoop;
  if (route == StatementRecord::Route::kBlockEnd) return kDone;  // the executor takes over
  return DispatchOther(window, statement, place);
}

}  // namespace rokuro
