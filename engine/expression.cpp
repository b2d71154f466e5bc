// Reading an expression builds its operand list once: (value source, operator, priority) entries in
// text order, then the pairs that reduce, leftmost reducible pair first, found on the priorities alone.
#include "expression.h"

#include <charconv>
#include <cmath>

#include "argument_text.h"
#include "arguments.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "limits.h"
#include "vector_state.h"

namespace rokuro {

namespace {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

double Combine(double a, char op, double b) {
  switch (op) {
    case '+': return RoundToSingle(a + b);
    case '-': return RoundToSingle(a - b);
    case '*': return RoundToSingle(a * b);
    case '/': return RoundToSingle(a / b);
    default: return RoundToSingle(std::fmod(a, b));
  }
}


}  // namespace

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

Expression::Expression(std::string_view text) { Read(text); }

Expression Expression::Failing(uint8_t error) {
  Expression failing;
  failing.failure_ = error;
  return failing;
}

// A token becomes a system variable, a number or a variable name, in that order of preference. A
// token that reads as the number 0 but is not exactly `0` (`0.0`, `00`) falls through to the
// variables. An empty token reads as 0, so a leading `-` negates.
void Expression::AppendToken(std::string_view token, uint8_t slot) {
  Operand& operand = operands_.emplace_back();
  operand.slot = slot;
  if (token.empty()) return;
  operand.system = SystemVariableNamed(token);
  if (operand.system != SystemVariable::kNone) {
    operand.kind = Operand::kSystem;
    return;
  }
  if (token == "0") return;
  operand.constant = ReadNumber(token);
  if (operand.constant != 0) return;
  operand.kind = Operand::kVariable;
  operand.variable = std::make_unique<VariableRef>(std::string(token));
}

// The scan of the evaluator: operators and the end close a token, `(` and `)` change the depth, a
// byte followed by `(` ends a name that is called or indexed. A step that cannot be taken (the list
// or the token full, an argument text that does not close or fit) ends the reading; evaluation takes
// the operands read so far and then fails there.
void Expression::Read(std::string_view text) {
  char ops[kOperandListSize];
  int priorities[kOperandListSize];
  int count = 0;
  std::string token;
  int depth = 0;
  size_t p = 0;

  // An entry beyond the list is still evaluated, into a slot of its own, before the list overflows.
  auto slot = [&] { return static_cast<uint8_t>(count); };
  auto append = [&](char op, int priority) {
    if (count == kOperandListSize) {
      failure_ = kErrTooLong;
      return false;
    }
    ops[count] = op;
    priorities[count] = priority;
    ++count;
    return true;
  };
  auto appendToToken = [&](char c) {
    if (token.size() == static_cast<size_t>(kTokenSize - 1)) {
      failure_ = kErrTooLong;
      return false;
    }
    token += c;
    return true;
  };

  while (true) {
    const char c = p < text.size() ? text[p] : 0;
    if (IsOperator(c) || c == 0) {
      const int priority = (c == '*' || c == '/' || c == '%') ? depth + 1 : depth;
      AppendToken(token, slot());
      if (!append(c, priority)) return;
      token.clear();
      if (c == 0) break;
      ++p;
    } else if (c == '(') {
      depth += 10;
      ++p;
    } else if (p + 1 < text.size() && text[p + 1] == '(') {
      if (!appendToToken(c)) return;
      std::string_view argument;
      size_t after = 0;
      failure_ = CallArgumentText(text, p + 1, argument, after);
      if (failure_ != kNoError) return;
      Operand& operand = operands_.emplace_back();
      operand.kind = Operand::kCall;
      operand.slot = slot();
      operand.call = std::make_unique<Call>();
      operand.call->variable = VariableRef(token);
      operand.call->argument = std::make_unique<ArgumentForm>(argument);
      // The call becomes one operand: value * 1, the 1 arriving as the next token.
      if (!append('*', -1)) return;
      token.assign(1, '1');
      p = after;
    } else if (c == ')') {
      depth -= 10;
      ++p;
    } else {
      if (!appendToToken(c)) return;
      ++p;
    }
  }
  Reduce(ops, priorities, count);
  single_ = operands_.size() == 1 && reductions_.empty() && !unreducible_;
}

// Entries i and i+1 reduce when i+1 has a priority of 0 or more and i either is a call (priority
// below 0) or binds at least as tightly. An expression whose parentheses do not balance can leave
// no reducible pair; it is refused instead of looping.
void Expression::Reduce(const char* ops, const int* priorities, int count) {
  struct Entry {
    uint8_t slot;
    char op;
    int priority;
  };
  std::vector<Entry> list;
  for (int k = 0; k < count; ++k) list.push_back({static_cast<uint8_t>(k), ops[k], priorities[k]});
  int i = 0;
  int misses = 0;
  int n = count;
  while (n > 1) {
    if (list[i + 1].priority >= 0 && (list[i].priority < 0 || list[i].priority >= list[i + 1].priority)) {
      reductions_.push_back({list[i].slot, list[i + 1].slot, list[i].op});
      list[i].op = list[i + 1].op;
      list[i].priority = list[i + 1].priority;
      list.erase(list.begin() + i + 1);
      --n;
      i = 0;
      misses = 0;
      continue;
    }
    if (++i >= n - 1) i = 0;
    if (++misses >= n - 1) {
      unreducible_ = true;
      return;
    }
  }
}

double Expression::EvaluateList(Window* window) {
  double values[kOperandListSize + 1];
  for (Operand& operand : operands_) values[operand.slot] = RoundToSingle(Value(operand, window));
  if (failure_ != kNoError) {
    SetError(failure_, failure_ == kErrMalformed ? "the parentheses do not pair up" : "");
    return 0;
  }
  for (const Reduction& r : reductions_) values[r.a] = Combine(values[r.a], r.op, values[r.b]);
  if (unreducible_) {
    SetError(kErrMalformed, "the parentheses do not pair up");
    return 0;
  }
  return values[0];
}

double Expression::CallOrElement(Call& call, Window* window) {
  const int variable = call.variable.Resolve();
  if (variable >= 0) {
    if (!call.row) {
      call.row = &call.argument->PieceForm(0);
      call.column = &call.argument->PieceForm(1);
    }
    const uint32_t row = ElementIndex(call.row->Evaluate(window));
    const uint32_t column = ElementIndex(call.column->Evaluate(window));
    const double* slot = variables.Element(variable, row, column);
    if (!slot) {
      SetError(kErrElementRange, ElementOutsideDetail(variable, row, column));
      return 0;
    }
    return *slot;
  }
  if (call.functionGeneration != runCommands.Generation()) {
    call.function = runCommands.Find(call.variable.Name(), kValue);
    call.functionGeneration = runCommands.Generation();
  }
  if (!call.function) {
    if (!ValueFunctionRunning()) engine.valueResult = 0;
    SetError(kErrNoValueFunction, call.variable.Name());
    return 0;
  }
  const HandOver handOver(*call.argument);
  const double result = RunValueFunction(call.function, window, call.argument->Text());
  ClearUpperVectorState();
  return result;
}

// One comparison splits the condition at the first position where ==, !=, >=, <=, > or < stands;
// quotes and parentheses are not looked at.
ConditionForm::ConditionForm(std::string_view text) {
  size_t at = 0;
  for (; at < text.size(); ++at) {
    const char a = text[at];
    const char b = at + 1 < text.size() ? text[at + 1] : 0;
    if (b == '=' && (a == '=' || a == '!' || a == '>' || a == '<')) {
      kind_ = a, width_ = 2;
      break;
    }
    if (a == '>' || a == '<') {
      kind_ = a, width_ = 1;
      break;
    }
  }
  if (kind_ == 0) return;
  const std::string_view left = text.substr(0, at);
  const std::string_view right = text.substr(at + width_);
  if (left.size() >= static_cast<size_t>(kPieceSize) || right.size() >= static_cast<size_t>(kPieceSize)) {
    tooLong_ = true;
    return;
  }
  left_ = std::make_unique<Expression>(left);
  right_ = std::make_unique<Expression>(right);
}

int ConditionForm::Evaluate(Window* window) {
  if (kind_ == 0) {
    SetError(kErrMalformed, "the condition compares nothing");
    return 0;
  }
  if (tooLong_) {
    SetError(kErrTooLong);
    return 0;
  }
  const double a = left_->Evaluate(window);
  const double b = right_->Evaluate(window);
  bool holds = false;
  switch (kind_) {
    case '=': holds = a == b; break;
    case '!': holds = a != b; break;
    case '>': holds = width_ == 2 ? a >= b : a > b; break;
    default: holds = width_ == 2 ? a <= b : a < b; break;
  }
  return holds ? 1 : 0;
}

// Pieces are read as they are first asked for; a read piece never moves, as the vector holds pointers.
Expression& ArgumentForm::ReadPiece(int n) {
  if (pieces_.size() <= static_cast<size_t>(n)) pieces_.resize(n + 1);
  if (!pieces_[n]) {
    const std::string_view piece = ArgumentPiece(text_, n);
    pieces_[n] = std::make_unique<Expression>(piece.size() >= static_cast<size_t>(kPieceSize)
                                                  ? Expression::Failing(kErrTooLong)
                                                  : Expression(piece));
  }
  return *pieces_[n];
}

Expression& ArgumentForm::ReadWhole() {
  whole_ = std::make_unique<Expression>(text_);
  return *whole_;
}

int ArgumentForm::Condition(Window* window) {
  if (!condition_) condition_ = std::make_unique<ConditionForm>(text_);
  return condition_->Evaluate(window);
}

HandOver::HandOver(ArgumentForm& form) : saved_(engine.handedArguments) { engine.handedArguments = &form; }

HandOver::~HandOver() { engine.handedArguments = saved_; }

}  // namespace rokuro
