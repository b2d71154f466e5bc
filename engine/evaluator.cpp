// The evaluator's entry points. A text that a command or value function was handed is evaluated
// through the form read from it once; any other text is read for the one evaluation.
#include "evaluator.h"

#include <string>

#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "expression.h"
#include "system_variables.h"
#include "variable_store.h"

namespace rokuro {

namespace {

// How many value functions are running: the calls on the stack, never state of the script.
int valueCallsRunning = 0;

}  // namespace

double Evaluate(Window* window, std::string_view text) {
  if (ArgumentForm* form = HandedForm(text)) return form->Whole(window);
  return Expression(text).Evaluate(window);
}

double EvaluateOrZero(Window* window, std::string_view text) {
  const double value = Evaluate(window, text);
  return ErrorPending() ? 0 : value;
}

double LookupValue(std::string_view token) {
  const TokenMeaning meaning = MeaningOf(token);
  switch (meaning.kind) {
    case TokenMeaning::kZero: return 0;
    case TokenMeaning::kSystem: return SystemVariableValue(meaning.system);
    case TokenMeaning::kNumber: return meaning.number;
    case TokenMeaning::kName: break;
  }
  const int variable = variables.Find(token);
  if (variable >= 0) return variables.First(variable);
  SetError(kErrUndefinedName, std::string(token));
  return 0;
}

void CallValueFunction(Window* window, std::string_view name, std::string_view argumentText) {
  engine.valueResult = 0;
  const CommandHandler function = runCommands.Find(name, kValue);
  if (!function) {
    SetError(kErrNoValueFunction, std::string(name));
    return;
  }
  RunValueFunction(function, window, argumentText);
}

double RunValueFunction(CommandHandler function, Window* window, std::string_view argumentText) {
  const double enclosing = engine.valueResult;
  engine.valueResult = 0;
  ++valueCallsRunning;
  function(window, argumentText);
  --valueCallsRunning;
  const double result = engine.valueResult;
  if (valueCallsRunning > 0) engine.valueResult = enclosing;
  return result;
}

bool ValueFunctionRunning() { return valueCallsRunning > 0; }

int EvaluateCondition(Window* window, std::string_view text) {
  if (ArgumentForm* form = HandedForm(text)) return form->Condition(window);
  return ConditionForm(text).Evaluate(window);
}

}  // namespace rokuro
