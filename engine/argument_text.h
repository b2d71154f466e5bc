// The argument conventions that need no evaluation: how an argument string splits into pieces, how a
// text argument is read, and how a value becomes an integer argument. Shared by the run-time and the script author's
// tools.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rokuro {

// An integer argument's value: truncated toward zero through a 64-bit integer, keeping the low 32
// bits; magnitudes of 2^63 and more, infinities and NaN give 0.
inline int32_t ToInt32(double value) {
  if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}

// The two ways the run-time splits an argument string, one byte or character at a time: true for a
// comma that separates arguments. Numbers split at commas where the parenthesis depth, counted over
// every `(` and `)` from the start, is 0; texts at commas while no `(` is open, a `)` closing any
// number of them. Neither knows quoted text.
struct NumberSplit {
  int depth = 0;
  bool Separates(char c) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    return c == ',' && depth == 0;
  }
};
struct TextSplit {
  bool inParentheses = false;
  bool Separates(char c) {
    if (c == '(') inParentheses = true;
    if (c == ')') inParentheses = false;
    return c == ',' && !inParentheses;
  }
};

// Piece n of an argument string split at commas outside parentheses. A piece that the string does not
// hold is empty and so evaluates to 0.
std::string_view ArgumentPiece(std::string_view args, int n);

// Text argument n: the quoted text inside piece n, without its quotes; empty when the piece has none.
std::string_view TextArg(std::string_view args, int n);

// The argument text of a call or element whose `(` is at `open`, as the evaluator copies it: up to
// the `)` that closes it, quoted text taken whole. Sets `after` to the position past that `)`. 0 when
// it closes and fits, else the error: 9 when it does not close inside the expression, 8 when it is
// longer than the argument buffer.
uint8_t CallArgumentText(std::string_view text, size_t open, std::string_view& argument, size_t& after);

}  // namespace rokuro
