// The dispatcher: one statement becomes a command run, a keyword for the executor, or an assignment.
#pragma once

#include <string_view>

#include "script_text.h"
#include "window.h"

namespace rokuro {

enum DispatchCode { kDone = 0, kLoop = 2, kCall = 3, kIf = 4, kReturn = 5, kEnd = 6 };

// The statement of one dispatch, kept for the executor (keyword arguments) and for failure reports.
struct Statement {
  StatementBuffer text;
  std::string_view name;
  std::string_view args;
};

DispatchCode Dispatch(Window* window, Position p, Statement& statement);

}  // namespace rokuro
