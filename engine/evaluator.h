// The expression evaluator: every number of the language comes out of it.
#pragma once

#include <string_view>

#include "command_table.h"
#include "expression_text.h"
#include "window.h"

namespace rokuro {

class ArgumentForm;

// The value of one expression, computed in single precision. Errors set the error number and the
// failing part counts as 0; the evaluation goes on.
double Evaluate(Window* window, std::string_view text);
// A system variable, a number, or a variable; error 4 and 0 when the token is none of them.
double LookupValue(std::string_view token);
// Runs `function` as a value function with the arguments read in `arguments` and returns its
// result. The result belongs to this call: calls nested in its arguments have calls of their own, so
// a call that fails or gives nothing counts as 0.
double RunValueFunction(CommandHandler function, Window* window, ArgumentForm& arguments);
// 1 when the one comparison of an `if` condition holds, else 0.
int EvaluateCondition(Window* window, std::string_view text);

}  // namespace rokuro
