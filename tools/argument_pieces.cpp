// The author's split, and the run-time's two splits (engine/argument_text.cpp) compared with it.
#include "argument_pieces.h"

#include <algorithm>

#include "engine/argument_text.h"
#include "engine/script_text.h"
#include "engine/statement_reader.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

constexpr size_t kNone = std::string_view::npos;

// Past the closing `"` of the quoted text that opens at `open`, or the end: the run-time's own skip.
size_t AfterQuote(std::string_view args, size_t open) {
  return static_cast<size_t>(SkipQuoted(args, static_cast<Position>(open)));
}

std::vector<size_t> AuthorCommas(std::string_view args) { return OutsideQuotesAndParentheses(args, ','); }

// As ArgumentPiece splits: depth counts every parenthesis, quoted or not.
std::vector<size_t> NumberCommas(std::string_view args) {
  std::vector<size_t> commas;
  NumberSplit split;
  for (size_t i = 0; i < args.size(); ++i) {
    if (split.Separates(args[i])) commas.push_back(i);
  }
  return commas;
}

// As TextArg counts: a flag, not a depth, stepping by character.
std::vector<size_t> TextCommas(std::string_view args) {
  std::vector<size_t> commas;
  TextSplit split;
  for (size_t i = 0; i < args.size(); i += IsLeadByte(static_cast<unsigned char>(args[i])) ? 2 : 1) {
    if (split.Separates(args[i])) commas.push_back(i);
  }
  return commas;
}

size_t At(const std::vector<size_t>& commas, size_t i) { return i < commas.size() ? commas[i] : kNone; }

}  // namespace

std::vector<std::string_view> AuthorPieces(std::string_view args) {
  std::vector<std::string_view> pieces;
  if (args.empty()) return pieces;
  size_t start = 0;
  for (const size_t comma : AuthorCommas(args)) {
    pieces.push_back(args.substr(start, comma - start));
    start = comma + 1;
  }
  pieces.push_back(args.substr(start));
  return pieces;
}

std::optional<size_t> QuoteThatMovesArguments(std::string_view args) {
  if (args.find('"') == kNone) return std::nullopt;
  const std::vector<size_t> author = AuthorCommas(args);
  const std::vector<size_t> numbers = NumberCommas(args);
  const std::vector<size_t> texts = TextCommas(args);
  // Commas inside the last argument move nothing: no argument comes after them.
  size_t differs = kNone;
  for (size_t i = 0; i < author.size() && differs == kNone; ++i) {
    if (At(numbers, i) != author[i] || At(texts, i) != author[i]) {
      differs = std::min({author[i], At(numbers, i), At(texts, i)});
    }
  }
  if (differs == kNone) return std::nullopt;
  std::optional<size_t> moving;
  for (size_t i = 0; i < args.size() && i < differs;) {
    if (args[i] != '"') {
      ++i;
      continue;
    }
    const size_t after = AfterQuote(args, i);
    if (args.substr(i, after - i).find_first_of(",()") != kNone) moving = i;
    i = after;
  }
  return moving;
}

}  // namespace rokuro
