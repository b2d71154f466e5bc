// How the evaluator reads the text of an expression and of an `if` condition, without evaluating
// anything: the scan into tokens, calls, operators and priorities, what a token is, the order in
// which the pairs of the operand list reduce, and where a condition splits. The evaluator builds its
// steps from these readings and the script author's check reads scripts through them, so the two
// cannot disagree on what a text means or on which texts fail before anything is evaluated.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "system_variable_names.h"

namespace rokuro {

// Rounds to the nearest single-precision value, as every operand and result is.
// Values beyond the single range round to infinity the way the hardware does, without leaving C++'s
// defined conversions: the processor's own conversion where there is one (a cast of such a value is
// undefined), else by hand.
inline double RoundToSingle(double value) {
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), _mm_set_sd(value)));
#else
  constexpr double kMax = 3.4028234663852886e38;                   // largest single value
  constexpr double kOverflow = 3.4028235677973366e38;              // kMax plus half a unit in the last place
  if (std::fabs(value) <= kMax) return static_cast<float>(value);  // nearly always: one test
  if (value >= kOverflow) return HUGE_VAL;
  if (value <= -kOverflow) return -HUGE_VAL;
  if (value > kMax) return kMax;
  if (value < -kMax) return -kMax;
  return static_cast<float>(value);
#endif
}

// The remainder of a / b with the sign of a, as std::fmod gives it. Whole numbers, which nearly every
// remainder in a script takes, divide as integers: the remainder is exact either way.
inline double Remainder(double a, double b) {
  constexpr double kExact = 9007199254740992.0;  // 2^53: whole doubles below it are exact integers
  if (std::fabs(a) < kExact && std::fabs(b) < kExact && b != 0) {
    const auto wholeA = static_cast<int64_t>(a);
    const auto wholeB = static_cast<int64_t>(b);
    if (static_cast<double>(wholeA) == a && static_cast<double>(wholeB) == b) {
      const int64_t remainder = wholeA % wholeB;
      return remainder == 0 ? std::copysign(0.0, a) : static_cast<double>(remainder);
    }
  }
  return std::fmod(a, b);
}

// One reduction, a op b, rounded to single precision; % is the remainder with the sign of a.
inline double Combine(double a, char op, double b) {
  switch (op) {
    case '+': return RoundToSingle(a + b);
    case '-': return RoundToSingle(a - b);
    case '*': return RoundToSingle(a * b);
    case '/': return RoundToSingle(a / b);
    default: return RoundToSingle(Remainder(a, b));
  }
}

// The decimal number at the start of a token, read as strtod does in the C locale: leading blanks,
// digits, an optional fraction and an optional exponent written e, E, d or D. Characters after it
// are ignored. No digits give 0.
double ReadNumber(std::string_view token);

// What a token of an expression stands for, tried in this order: a system variable, the number 0
// (the empty token too, so a leading `-` negates), a number that is not 0, and else a variable's
// name. A token that reads as the number 0 but is not exactly `0` (`0.0`, `00`) is a name.
struct TokenMeaning {
  enum Kind : uint8_t { kZero, kSystem, kNumber, kName } kind = kZero;
  SystemVariable system = SystemVariable::kNone;
  double number = 0;  // of kNumber
};
TokenMeaning MeaningOf(std::string_view token);

// What the scan of an expression finds, in text order. Each operand takes the next entry (`slot`) of
// the operand list; a call's entry multiplies its value by the token `1` that follows it.
class ExpressionVisitor {
 public:
  // A token closed by an operator or the end of the text. `at` is the offset of its first byte, or
  // of the operator that closed it when it is empty. A token skips the parentheses inside it: `(1)2`
  // holds the token `12`.
  virtual void Token(std::string_view token, size_t at, int slot) = 0;
  // name(argument): an element of a variable of that name, or else a value function. `at` is the
  // offset of the name's first byte; the argument text runs to the `)` that closes it.
  virtual void Call(std::string_view name, size_t at, std::string_view argument, int slot) = 0;

 protected:
  ~ExpressionVisitor() = default;
};

// The operand list of an expression: each entry's operator (one of + - * / %, or 0 for the end) and
// priority (10 per open parenthesis, 1 more for * / %, below 0 for a call).
struct ExpressionReading {
  std::vector<char> ops;
  std::vector<int> priorities;
  // Why reading stopped before the end, when it did.
  enum Stop : uint8_t { kComplete, kListFull, kTokenFull, kArgumentUnclosed, kArgumentTooLong } stop = kComplete;
  // 0 when the whole text was read, else the error that ends the evaluation once the operands read
  // so far are taken: 8 for the list or a token too long or an argument text too long, 9 for an
  // argument text whose parenthesis does not close. `failureAt` is the offset of what failed: the
  // operator that found the list full, the token's first byte, or the call's `(`.
  uint8_t failure = 0;
  size_t failureAt = 0;
};

// The evaluator's scan: operators and the end close a token, `(` and `)` change the depth, and a byte
// followed by `(` ends a name that is called or indexed. Reading stops at the first step that cannot
// be taken.
ExpressionReading ReadExpression(std::string_view text, ExpressionVisitor& visitor);

// Entry a takes (a op b); entry b leaves the list.
struct Reduction {
  uint8_t a, b;
  char op;
};
// The pairs of an operand list in the order they reduce: the leftmost reducible pair first, where
// entries i and i+1 reduce when i+1 has a priority of 0 or more and i either is a call (priority below
// 0) or binds at least as tightly. False when the parentheses leave no reducible pair (error 9).
bool PlanReductions(const ExpressionReading& reading, std::vector<Reduction>& reductions);

// The value of an expression of numbers alone (no names, system variables or calls), computed as the
// evaluator computes it; nothing for any other text, or one the evaluator refuses.
std::optional<double> ConstantValue(std::string_view text);

// The one comparison of a condition: the first position where ==, !=, >=, <=, > or < stands, quoted
// text and parentheses not looked at. `kind` is = ! > < for the first four (width 2) and > < for the
// last two (width 1); 0 when the text holds none.
struct ConditionSplit {
  char kind = 0;
  size_t width = 0;
  size_t at = 0;
  std::string_view left, right;
  bool Found() const { return kind != 0; }
  // Either side is longer than the buffer that holds it (error 8).
  bool TooLong() const;
};
ConditionSplit SplitCondition(std::string_view condition);

}  // namespace rokuro
