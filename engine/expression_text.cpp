// Reading expressions and conditions: the scan into the operand list, the meaning of a token, the
// order of reduction and the split of a condition.
#include "expression_text.h"

#include <charconv>
#include <string>
#include <system_error>

#include "argument_text.h"
#include "error_number.h"
#include "limits.h"

namespace rokuro {

namespace {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

}  // namespace

double ReadNumber(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r'))) ++i;
  char digits[kTokenSize + 1];
  int n = 0;
  bool anyDigit = false;
  // A token longer than the evaluator's buffer never reaches here; a longer text is read up to it.
  auto isDigit = [&](size_t at) { return at < token.size() && n < kTokenSize && token[at] >= '0' && token[at] <= '9'; };
  for (; isDigit(i); ++i, anyDigit = true) digits[n++] = token[i];
  if (i < token.size() && token[i] == '.' && n < kTokenSize) {
    digits[n++] = token[i++];
    for (; isDigit(i); ++i, anyDigit = true) digits[n++] = token[i];
  }
  if (!anyDigit) return 0;
  // The exponent needs a digit right after its letter. Because + and - close a token, `1e-5`
  // arrives here as `1e` and reads as 1, while `2e3x` reads as 2000. A `d` or `D` is copied as `e`
  // so that from_chars accepts it.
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

TokenMeaning MeaningOf(std::string_view token) {
  TokenMeaning meaning;
  if (token.empty()) return meaning;
  meaning.system = SystemVariableNamed(token);
  if (meaning.system != SystemVariable::kNone) {
    meaning.kind = TokenMeaning::kSystem;
    return meaning;
  }
  // Because ReadNumber ignores whatever follows its digits, `1x` reads as the number 1, while `x`
  // and `0.0` read as 0 and become names.
  if (token == "0") return meaning;
  meaning.number = ReadNumber(token);
  meaning.kind = meaning.number != 0 ? TokenMeaning::kNumber : TokenMeaning::kName;
  return meaning;
}

// A step that cannot be taken (the list or the token full, an argument text that does not close or
// fit) ends the reading; the operands read so far are still the evaluation's.
ExpressionReading ReadExpression(std::string_view text, ExpressionVisitor& visitor) {
  ExpressionReading reading;
  reading.ops.reserve(8);
  reading.priorities.reserve(8);
  char token[kTokenSize];
  size_t length = 0;
  size_t tokenAt = 0;
  // depth grows by 10 for each unclosed `(` and is never held at 0 or above. One `)` too many
  // makes the priorities negative, and PlanReductions cannot reduce them.
  int depth = 0;
  size_t p = 0;

  auto stop = [&](ExpressionReading::Stop why) {
    reading.stop = why;
    reading.failure = why == ExpressionReading::kArgumentUnclosed ? kErrMalformed : kErrTooLong;
    reading.failureAt = why == ExpressionReading::kTokenFull ? tokenAt : p;
    return reading;
  };
  auto slot = [&] { return static_cast<int>(reading.ops.size()); };
  auto full = [&] { return reading.ops.size() == static_cast<size_t>(kOperandListSize); };
  auto append = [&](char op, int priority) {
    reading.ops.push_back(op);
    reading.priorities.push_back(priority);
  };
  auto tokenFull = [&] { return length == static_cast<size_t>(kTokenSize - 1); };
  auto addToToken = [&](char c) {
    if (length == 0) tokenAt = p;
    token[length++] = c;
  };

  while (true) {
    // Past the end of the text, c is 0, so the end closes the last token just as an operator does;
    // a NUL byte inside the text ends the reading the same way.
    const char c = p < text.size() ? text[p] : 0;
    if (IsOperator(c) || c == 0) {
      // Every operator, and the end, emits a token even when it is empty, so each operator has an
      // operand on its left: `-x` gives an empty token (a 0) and then `x`.
      visitor.Token({token, length}, length == 0 ? p : tokenAt, slot());
      // An entry beyond the list is still evaluated, into a slot of its own, before the list overflows.
      if (full()) return stop(ExpressionReading::kListFull);
      append(c, (c == '*' || c == '/' || c == '%') ? depth + 1 : depth);
      length = 0;
      if (c == 0) break;
      ++p;
    } else if (c == '(') {
      depth += 10;
      ++p;
    } else if (p + 1 < text.size() && text[p + 1] == '(') {
      if (tokenFull()) return stop(ExpressionReading::kTokenFull);
      addToToken(c);
      std::string_view argument;
      size_t after = 0;
      if (const uint8_t failure = CallArgumentText(text, p + 1, argument, after); failure != kNoError) {
        ++p;
        return stop(failure == kErrMalformed ? ExpressionReading::kArgumentUnclosed
                                             : ExpressionReading::kArgumentTooLong);
      }
      // After the call, the token restarts as `1` at the byte after its `)`, and later bytes
      // extend it: `x(1)2` gives the token `12`.
      visitor.Call({token, length}, tokenAt, argument, slot());
      // The call becomes one operand: value * 1, the 1 arriving as the next token.
      if (full()) return stop(ExpressionReading::kListFull);
      // Priority -1, below any depth, makes the call reduce with its `1` before it takes part in
      // any other pair, whatever parentheses surround it.
      append('*', -1);
      token[0] = '1';
      length = 1;
      tokenAt = after;
      p = after;
    } else if (c == ')') {
      depth -= 10;
      ++p;
    } else {
      if (tokenFull()) return stop(ExpressionReading::kTokenFull);
      addToToken(c);
      ++p;
    }
  }
  return reading;
}

bool PlanReductions(const ExpressionReading& reading, std::vector<Reduction>& reductions) {
  struct Entry {
    uint8_t slot;
    char op;
    int priority;
  };
  const int count = static_cast<int>(reading.ops.size());
  std::vector<Entry> list;
  list.reserve(count);
  for (int k = 0; k < count; ++k) list.push_back({static_cast<uint8_t>(k), reading.ops[k], reading.priorities[k]});
  int i = 0;
  int misses = 0;
  int n = count;
  while (n > 1) {
    // Take `1+2*3`, with priorities 0, 1, 0. The pair (0,1) misses because 0 < 1; the pair (1,2)
    // then reduces 2*3 into entry 1, and (0,1) reduces 1+6, which gives 7.
    if (list[i + 1].priority >= 0 && (list[i].priority < 0 || list[i].priority >= list[i + 1].priority)) {
      reductions.push_back({list[i].slot, list[i + 1].slot, list[i].op});
      // The merged entry takes the operator and the priority that followed its right part, since
      // that operator now follows it.
      list[i].op = list[i + 1].op;
      list[i].priority = list[i + 1].priority;
      list.erase(list.begin() + i + 1);
      --n;
      i = 0;
      misses = 0;
      continue;
    }
    if (++i >= n - 1) i = 0;
    // Reaching n - 1 misses in a row means every pair has been tried since the last reduction. For
    // `1)+2` the priorities are -10, -10, so no pair can reduce.
    if (++misses >= n - 1) return false;
  }
  return true;
}

std::optional<double> ConstantValue(std::string_view text) {
  class Numbers final : public ExpressionVisitor {
   public:
    void Token(std::string_view token, size_t, int slot) override {
      const TokenMeaning meaning = MeaningOf(token);
      constant &= meaning.kind == TokenMeaning::kZero || meaning.kind == TokenMeaning::kNumber;
      if (static_cast<size_t>(slot) >= values.size()) values.resize(slot + 1);
      values[slot] = RoundToSingle(meaning.number);
    }
    void Call(std::string_view, size_t, std::string_view, int) override { constant = false; }
    bool constant = true;
    std::vector<double> values;
  } numbers;
  const ExpressionReading reading = ReadExpression(text, numbers);
  std::vector<Reduction> reductions;
  // A text that the evaluator fails (too long, unclosed or unreducible) gives no value at all, not
  // a partial one.
  if (!numbers.constant || reading.failure != 0 || !PlanReductions(reading, reductions)) return std::nullopt;
  for (const Reduction& r : reductions) numbers.values[r.a] = Combine(numbers.values[r.a], r.op, numbers.values[r.b]);
  return numbers.values[0];
}

bool ConditionSplit::TooLong() const {
  return left.size() >= static_cast<size_t>(kPieceSize) || right.size() >= static_cast<size_t>(kPieceSize);
}

ConditionSplit SplitCondition(std::string_view condition) {
  ConditionSplit split;
  for (size_t at = 0; at < condition.size(); ++at) {
    const char a = condition[at];
    const char b = at + 1 < condition.size() ? condition[at + 1] : 0;
    // At each position a two-byte comparison is tried before a one-byte one, so `>=` is never read
    // as `>` followed by `=`.
    if (b == '=' && (a == '=' || a == '!' || a == '>' || a == '<')) {
      split.kind = a, split.width = 2;
    } else if (a == '>' || a == '<') {
      split.kind = a, split.width = 1;
    } else {
      // A lone `=` or `!` is no comparison: `a=b` holds none and is refused as comparing nothing.
      continue;
    }
    split.at = at;
    split.left = condition.substr(0, at);
    split.right = condition.substr(at + split.width);
    break;
  }
  return split;
}

}  // namespace rokuro
