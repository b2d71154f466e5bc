// The expression evaluator: every number of the language comes out of it.
#pragma once

#include <string_view>

#include "command_table.h"
#include "expression_text.h"
#include "window.h"

namespace rokuro {

// The value of one expression, computed in single precision. Errors set the error number and the
// failing part counts as 0; the evaluation goes on.
double Evaluate(Window* window, std::string_view text);
// Evaluate, but 0 when the error number is set afterwards.
double EvaluateOrZero(Window* window, std::string_view text);
// A system variable, a number, or a variable; error 4 and 0 when the token is none of them.
double LookupValue(std::string_view token);
// Runs a value function; its result is left in engine.valueResult. Error 30 for an unknown name.
void CallValueFunction(Window* window, std::string_view name, std::string_view argumentText);
// Runs `function` as a value function and returns its result. The result belongs to this call: it
// starts at 0, and what calls nested in the arguments leave behind never takes its place, so a call
// that fails or gives nothing counts as 0. A call nested in another's arguments puts the enclosing
// call's result back once its own has been read; the outermost leaves its result in
// engine.valueResult.
double RunValueFunction(CommandHandler function, Window* window, std::string_view argumentText);
// True while a value function runs (its arguments are being evaluated, or a box it opened waits).
bool ValueFunctionRunning();
// 1 when the one comparison of an `if` condition holds, else 0.
int EvaluateCondition(Window* window, std::string_view text);

}  // namespace rokuro
