// Splitting argument strings into pieces and reading text arguments.
#include "argument_text.h"

#include <algorithm>

#include "error_number.h"
#include "limits.h"
#include "platform/cp932.h"

namespace rokuro {

// Pieces split at commas where the parenthesis depth, counted from the start of the string, is 0.
// Quoted text is not recognised here: its commas and parentheses count like any other.
std::string_view ArgumentPiece(std::string_view args, int n) {
  NumberSplit split;
  int piece = 0;
  size_t start = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (split.Separates(args[i])) {
      if (piece == n) return args.substr(start, i - start);
      ++piece;
      start = i + 1;
    }
  }
  if (piece == n) return args.substr(start);
  // A command that asks for more pieces than the string holds gets empty pieces: each is 0.
  return {};
}

// Commas separate text arguments while no `(` is open; a `)` closes any number of them. Quoted
// text before piece n is not skipped, so its commas count.
std::string_view TextArg(std::string_view args, int n) {
  const size_t size = args.size();
  TextSplit split;
  int piece = 0;
  size_t i = 0;
  auto step = [&](size_t at) { return IsLeadByte(static_cast<unsigned char>(args[at])) ? at + 2 : at + 1; };
  while (i < size && piece < n) {
    if (split.Separates(args[i])) ++piece;
    i = step(i);
  }
  if (piece < n) return {};
  for (; i < size; i = step(i)) {
    const char c = args[i];
    if (split.Separates(c)) return {};
    if (c == '"') {
      const size_t open = i + 1;
      size_t close = open;
      while (close < size && args[close] != '"') close = step(close);
      return args.substr(open, std::min(close, size) - open);
    }
  }
  return {};
}

// The argument text of a call or element starting at the `(` at `open`: up to the `)` that closes
// it, quoted text taken whole. Sets `after` to the position past that `)`. 0 when it closes and fits,
// else the error: 9 when it does not close inside the expression, 8 when it is longer than the
// argument buffer.
uint8_t CallArgumentText(std::string_view text, size_t open, std::string_view& argument, size_t& after) {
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
      return argument.size() > static_cast<size_t>(kArgumentTextSize - 2) ? kErrTooLong : kNoError;
    }
  }
  return kErrMalformed;
}

}  // namespace rokuro
