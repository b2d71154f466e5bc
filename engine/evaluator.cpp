// The evaluator's entry points: a text is read for the one evaluation.
#include "evaluator.h"

#include <string>

#include "call.h"
#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "expression.h"
#include "system_variables.h"
#include "variable_store.h"

namespace rokuro {

double Evaluate(Window* window, std::string_view text) { return Expression(text).Evaluate(window); }

// The token's kind is settled before the variable store is searched, so only a token classed as a
// name can reach a variable.
double LookupValue(std::string_view token) {
  const TokenMeaning meaning = MeaningOf(token);
  switch (meaning.kind) {
    case TokenMeaning::kZero: return 0;
    case TokenMeaning::kSystem: return SystemVariableValue(meaning.system);
    case TokenMeaning::kNumber: return meaning.number;
    case TokenMeaning::kName: break;
  }
  // A found variable gives its first value; an unknown name sets error 4 with the token as detail
  // and counts as 0, so evaluation goes on.
  const int variable = variables.Find(token);
  if (variable >= 0) return variables.First(variable);
  SetError(kErrUndefinedName, std::string(token));
  return 0;
}

// Each run gets its own Call; the handler writes its result into it and Value reads that back.
double RunValueFunction(CommandHandler function, Window* window, ArgumentForm& arguments) {
  Call call(window, arguments);
  function(call);
  return call.Value();
}

int EvaluateCondition(Window* window, std::string_view text) { return ConditionForm(text).Evaluate(window); }

}  // namespace rokuro
