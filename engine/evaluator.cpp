// Expressions are read into an operand list of (value, operator, priority) entries, then reduced
// pair by pair, leftmost reducible pair first.
#include "evaluator.h"

#include <charconv>
#include <cmath>

#include "arguments.h"
#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "limits.h"
#include "system_variables.h"
#include "variable_store.h"

namespace rokuro {

namespace {

struct Operand {
  double value;   // always a single-precision value
  char op;        // + - * / %, or 0 for the end of the expression
  int priority;
};

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

// The decimal number at the start of the token, read as strtod does in the C locale: leading
// blanks, digits, an optional fraction and an optional exponent written e, E, d or D. Characters
// after it are ignored. No digits give 0.
double ReadNumber(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r'))) ++i;
  char digits[kTokenSize + 1];
  int n = 0;
  bool anyDigit = false;
  auto isDigit = [&](size_t at) { return at < token.size() && token[at] >= '0' && token[at] <= '9'; };
  for (; isDigit(i); ++i, anyDigit = true) digits[n++] = token[i];
  if (i < token.size() && token[i] == '.') {
    digits[n++] = token[i++];
    for (; isDigit(i); ++i, anyDigit = true) digits[n++] = token[i];
  }
  if (!anyDigit) return 0;
  if (i + 1 < token.size() && (token[i] == 'e' || token[i] == 'E' || token[i] == 'd' || token[i] == 'D') &&
      isDigit(i + 1)) {
    digits[n++] = 'e';
    for (++i; isDigit(i); ++i) digits[n++] = token[i];
  }
  double value = 0;
  const auto result = std::from_chars(digits, digits + n, value);
  // No sign can reach here, so the only range failure is overflow.
  if (result.ec == std::errc::result_out_of_range) return HUGE_VAL;
  return value;
}

double Combine(double a, char op, double b) {
  switch (op) {
    case '+': return RoundToSingle(a + b);
    case '-': return RoundToSingle(a - b);
    case '*': return RoundToSingle(a * b);
    case '/': return RoundToSingle(a / b);
    default: return RoundToSingle(std::fmod(a, b));
  }
}

// Entries i and i+1 reduce when i+1 has a priority of 0 or more and i either is a call (priority
// below 0) or binds at least as tightly. An expression whose parentheses do not balance can leave
// no reducible pair; it is refused instead of looping.
double Reduce(Operand* list, int n) {
  int i = 0;
  int misses = 0;
  while (n > 1) {
    if (list[i + 1].priority >= 0 && (list[i].priority < 0 || list[i].priority >= list[i + 1].priority)) {
      list[i].value = Combine(list[i].value, list[i].op, list[i + 1].value);
      list[i].op = list[i + 1].op;
      list[i].priority = list[i + 1].priority;
      for (int k = i + 1; k + 1 < n; ++k) list[k] = list[k + 1];
      --n;
      i = 0;
      misses = 0;
      continue;
    }
    if (++i >= n - 1) i = 0;
    if (++misses >= n - 1) {
      SetError(kErrMalformed);
      return 0;
    }
  }
  return list[0].value;
}

// The argument text of a call or element starting at the `(` at `open`: up to the `)` that closes
// it, quoted text taken whole. Sets `after` to the position past that `)`. False when it does not
// close inside the expression (error 9) or is longer than the argument buffer (error 8).
bool ArgumentText(std::string_view text, size_t open, std::string_view& argument, size_t& after) {
  int nesting = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    if (c == '(') ++nesting;
    if (c == ')' && --nesting == 0) {
      argument = text.substr(open + 1, i - open - 1);
      after = i + 1;
      if (argument.size() > static_cast<size_t>(kArgumentTextSize - 2)) {
        SetError(kErrTooLong);
        return false;
      }
      return true;
    }
  }
  SetError(kErrMalformed);
  return false;
}

// name(argument): an element of a variable of that name, else a value function.
double CallOrElement(Window* window, std::string_view name, std::string_view argument) {
  const int variable = variables.Find(name);
  if (variable >= 0) {
    const uint32_t row = ElementIndex(RealArg(window, argument, 0));
    const uint32_t column = ElementIndex(RealArg(window, argument, 1));
    const double* slot = variables.Element(variable, row, column);
    if (!slot) {
      SetError(kErrElementRange);
      return 0;
    }
    return *slot;
  }
  CallValueFunction(window, name, argument);
  return engine.valueResult;
}

}  // namespace

double Evaluate(Window* window, std::string_view text) {
  Operand list[kOperandListSize];
  int n = 0;
  char token[kTokenSize];
  int tokenLength = 0;
  int depth = 0;
  size_t p = 0;

  auto append = [&](double value, char op, int priority) {
    if (n == kOperandListSize) {
      SetError(kErrTooLong);
      return false;
    }
    list[n++] = {RoundToSingle(value), op, priority};
    return true;
  };
  auto appendToToken = [&](char c) {
    if (tokenLength == kTokenSize - 1) {
      SetError(kErrTooLong);
      return false;
    }
    token[tokenLength++] = c;
    return true;
  };

  while (true) {
    const char c = p < text.size() ? text[p] : 0;
    if (IsOperator(c) || c == 0) {
      const int priority = (c == '*' || c == '/' || c == '%') ? depth + 1 : depth;
      // An empty token reads as 0, so a leading `-` negates.
      const double value = tokenLength == 0 ? 0 : LookupValue({token, static_cast<size_t>(tokenLength)});
      if (!append(value, c, priority)) return 0;
      tokenLength = 0;
      if (c == 0) break;
      ++p;
    } else if (c == '(') {
      depth += 10;
      ++p;
    } else if (p + 1 < text.size() && text[p + 1] == '(') {
      if (!appendToToken(c)) return 0;
      std::string_view argument;
      size_t after = 0;
      if (!ArgumentText(text, p + 1, argument, after)) return 0;
      const double value = CallOrElement(window, {token, static_cast<size_t>(tokenLength)}, argument);
      // The call becomes one operand: value * 1, the 1 arriving as the next token.
      if (!append(value, '*', -1)) return 0;
      token[0] = '1';
      tokenLength = 1;
      p = after;
    } else if (c == ')') {
      depth -= 10;
      ++p;
    } else {
      if (!appendToToken(c)) return 0;
      ++p;
    }
  }
  return Reduce(list, n);
}

double EvaluateOrZero(Window* window, std::string_view text) {
  const double value = Evaluate(window, text);
  return ErrorPending() ? 0 : value;
}

// A token that reads as the number 0 but is not exactly `0` (`0.0`, `00`) falls through to the
// variables, so it is an undefined name unless such a variable exists.
double LookupValue(std::string_view token) {
  double value = 0;
  if (ReadSystemVariable(token, value)) return value;
  if (token == "0") return 0;
  value = ReadNumber(token);
  if (value != 0) return value;
  const int variable = variables.Find(token);
  if (variable >= 0) return *variables.Element(variable, 0, 0);
  SetError(kErrUndefinedName);
  return 0;
}

void CallValueFunction(Window* window, std::string_view name, std::string_view argumentText) {
  engine.valueResult = 0;
  const CommandHandler function = runCommands.Find(name, kValue);
  if (!function) {
    SetError(kErrNoValueFunction);
    return;
  }
  function(window, argumentText);
}

// One comparison splits the condition at the first position where ==, !=, >=, <=, > or < stands;
// quotes and parentheses are not looked at.
int EvaluateCondition(Window* window, std::string_view text) {
  size_t at = 0;
  size_t width = 0;
  char kind = 0;
  for (; at < text.size(); ++at) {
    const char a = text[at];
    const char b = at + 1 < text.size() ? text[at + 1] : 0;
    if (b == '=' && (a == '=' || a == '!' || a == '>' || a == '<')) {
      kind = a, width = 2;
      break;
    }
    if (a == '>' || a == '<') {
      kind = a, width = 1;
      break;
    }
  }
  if (kind == 0) {
    SetError(kErrMalformed);  // a condition must compare
    return 0;
  }
  const std::string_view left = text.substr(0, at);
  const std::string_view right = text.substr(at + width);
  if (left.size() >= static_cast<size_t>(kPieceSize) || right.size() >= static_cast<size_t>(kPieceSize)) {
    SetError(kErrTooLong);
    return 0;
  }
  const double a = Evaluate(window, left);
  const double b = Evaluate(window, right);
  bool holds = false;
  switch (kind) {
    case '=': holds = a == b; break;
    case '!': holds = a != b; break;
    case '>': holds = width == 2 ? a >= b : a > b; break;
    default: holds = width == 2 ? a <= b : a < b; break;
  }
  return holds ? 1 : 0;
}

}  // namespace rokuro
