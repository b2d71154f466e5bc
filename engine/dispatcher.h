// The dispatcher: one statement becomes a command run, a keyword for the executor, or an assignment.
#pragma once

#include "command_table.h"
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

DispatchCode Dispatch(Window* window, StatementRecord& statement, const DispatchPlace& place);

}  // namespace rokuro
