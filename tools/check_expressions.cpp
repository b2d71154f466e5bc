// Expressions are read with the evaluator's scan: every token, call and failure it finds is a place
// where the evaluator would look a name up, run a function or stop, and the check judges each one.
#include "check_expressions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "argument_pieces.h"
#include "engine/argument_text.h"
#include "engine/array_rules.h"
#include "engine/event_names.h"
#include "engine/limits.h"
#include "nearest_name.h"

namespace rokuro {

namespace {

constexpr size_t kTokenCapacity = kTokenSize - 1;  // the evaluator's buffers end with a NUL
constexpr size_t kPieceCapacity = kPieceSize - 1;
constexpr size_t kArgumentTextCapacity = kArgumentTextSize - 2;  // it holds the `(` too

std::string Lengths(size_t length, size_t capacity) {
  return std::to_string(length) + " bytes in run-time form, at most " + std::to_string(capacity) + " fit";
}

std::string Arguments(size_t n) { return n == 1 ? "1 argument" : std::to_string(n) + " arguments"; }

// "-1 to 16", "1 or more", "15 or less"
std::string RangeText(const ArgumentRange& range) {
  if (range.most == INT32_MAX) return std::to_string(range.least) + " or more";
  if (range.least == INT32_MIN) return std::to_string(range.most) + " or less";
  return std::to_string(range.least) + " to " + std::to_string(range.most);
}

bool IsTextKind(char kind) { return kind != 'n' && kind != 'e'; }
// The text goes through text resolution, so an edit box's name or FILE_NAME may stand for another.
bool IsResolvedKind(char kind) { return kind == 'r' || kind == 'w' || kind == 'd'; }

// True when the byte at `at` stands inside quoted text or inside parentheses.
bool Enclosed(std::string_view text, size_t at) {
  int depth = 0;
  for (size_t i = 0; i < at; ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos || close >= at) return true;
      i = close;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return depth > 0;
}

// The length of the run of token bytes from `at`: up to an operator, a parenthesis or the end.
size_t TokenRun(std::string_view text, size_t at) {
  const size_t end = text.find_first_of("+-*/%()", at);
  return (end == std::string_view::npos ? text.size() : end) - at;
}

}  // namespace

std::string CountDetail(std::string_view name, ArgumentCount count, size_t given) {
  std::string wanted;
  if (count.least == count.most) {
    wanted = count.least == 0 ? "no arguments" : Arguments(count.least);
  } else if (count.most == kAnyArgumentCount) {
    wanted = "at least " + Arguments(count.least);
  } else {
    wanted = std::to_string(count.least) + " to " + Arguments(count.most);
  }
  return Shown(name) + " takes " + wanted + ", not " + std::to_string(given);
}

// Hands the scan's findings to the checker with their places in the checked text.
class ExpressionChecker::Reader final : public ExpressionVisitor {
 public:
  Reader(ExpressionChecker& checker, Position base) : checker_(checker), base_(base) {}
  void Token(std::string_view token, size_t at, int) override {
    checker_.Token(token, base_ + static_cast<Position>(at));
  }
  void Call(std::string_view name, size_t at, std::string_view argument, int) override {
    checker_.Call(name, base_ + static_cast<Position>(at), argument);
  }

 private:
  ExpressionChecker& checker_;
  Position base_;
};

void ExpressionChecker::Expression(std::string_view text) {
  const Position base = context_.At(text);
  Reader reader(*this, base);
  const ExpressionReading reading = ReadExpression(text, reader);
  const Position at = base + static_cast<Position>(reading.failureAt);
  switch (reading.stop) {
    case ExpressionReading::kComplete: break;
    case ExpressionReading::kListFull:
      context_.Report(base, Problem::kTooManyOperands, "at most " + std::to_string(kOperandListSize));
      return;
    case ExpressionReading::kTokenFull:
      context_.Report(at, Problem::kTokenTooLong, Lengths(TokenRun(text, reading.failureAt), kTokenCapacity));
      return;
    case ExpressionReading::kArgumentUnclosed:
      if (!quietParentheses_) context_.Report(at, Problem::kUnclosedParenthesis);
      return;
    case ExpressionReading::kArgumentTooLong: {
      std::string_view argument;
      size_t after = 0;
      CallArgumentText(text, reading.failureAt, argument, after);
      context_.Report(at, Problem::kArgumentTextTooLong, Lengths(argument.size(), kArgumentTextCapacity));
      return;
    }
  }
  std::vector<Reduction> reductions;
  if (!PlanReductions(reading, reductions) && !quietParentheses_) context_.Report(base, Problem::kUnpairedParentheses);
}

void ExpressionChecker::Piece(std::string_view piece) {
  if (piece.size() > kPieceCapacity) {
    context_.Report(context_.At(piece), Problem::kPieceTooLong, Lengths(piece.size(), kPieceCapacity));
    return;
  }
  Expression(piece);
}

void ExpressionChecker::Condition(std::string_view condition, Position statementAt) {
  // `=>` splits at its `>` and leaves `x=` on the left; the sign the author meant is `>=`.
  for (const std::string_view reversed : {"=>", "=<"}) {
    const size_t at = condition.find(reversed);
    if (at == std::string_view::npos || Enclosed(condition, at)) continue;
    const std::string meant = std::string(1, reversed[1]) + "=";
    context_.Report(context_.At(condition) + static_cast<Position>(at), Problem::kNoSuchOperator,
                    std::string(reversed) + ": write " + meant);
    return;
  }
  const ConditionSplit split = SplitCondition(condition);
  if (!split.Found()) {
    const bool equals = condition.find('=') != std::string_view::npos;
    context_.Report(statementAt, Problem::kNoComparison,
                    equals ? "'=' alone does not compare, write '=='" : "write one of == != < > <= >=");
    return;
  }
  if (Enclosed(condition, split.at)) {
    context_.Report(context_.At(condition) + static_cast<Position>(split.at), Problem::kComparisonEnclosed);
    return;
  }
  for (const std::string_view side : {split.left, split.right}) {
    if (side.size() > kPieceCapacity) {
      context_.Report(context_.At(side), Problem::kPieceTooLong, Lengths(side.size(), kPieceCapacity));
    } else {
      Expression(side);
    }
  }
}

// Characters that stand in no name or number of the language end up inside a token: the evaluator
// reads the token as a name (an error) or as the number it starts with (silently).
bool ExpressionChecker::OddCharacters(std::string_view token, Position at) {
  const std::string_view text = context_.Text();
  auto report = [&](std::string_view what, Problem problem, std::string detail) {
    const size_t found = text.find(what, static_cast<size_t>(at));
    context_.Report(found == std::string_view::npos ? at : static_cast<Position>(found), problem, std::move(detail));
    return true;
  };
  if (token.find('"') != std::string_view::npos) return report("\"", Problem::kTextAsNumber, {});
  if (token.find("&&") != std::string_view::npos)
    return report("&&", Problem::kNoSuchOperator, "&&: put one if inside another");
  if (token.find("||") != std::string_view::npos)
    return report("||", Problem::kNoSuchOperator, "||: test each condition in an if of its own");
  if (token.find('&') != std::string_view::npos) return report("&", Problem::kNoSuchOperator, "&");
  if (token.find('|') != std::string_view::npos) return report("|", Problem::kNoSuchOperator, "|");
  if (token.find('!') != std::string_view::npos) {
    return report("!", Problem::kNoSuchOperator, "!: compare with != or ==, as in if(x==0)");
  }
  if (token.find_first_of("=<>") != std::string_view::npos) {
    const size_t sign = token.find_first_of("=<>");
    return report(token.substr(sign, 1), Problem::kNoSuchOperator,
                  "a second comparison: a condition compares once, and only inside if(...)");
  }
  if (token.find(',') != std::string_view::npos) {
    return report(",", Problem::kNoSuchOperator, ",: decimals are written with '.', and ',' separates arguments");
  }
  return false;
}

void ExpressionChecker::Token(std::string_view token, Position at) {
  if (OddCharacters(token, at)) return;
  if (MeaningOf(token).kind == TokenMeaning::kName) Read(std::string(token), at);
}

// name(argument): an element of a variable of that name, else a value function.
void ExpressionChecker::Call(std::string_view name, Position at, std::string_view argument) {
  if (inventory_.variables.contains(name)) {
    ElementIndexes(name, argument, at);
    return;
  }
  if (commands_.Empty()) {
    Arguments(name, nullptr, argument, at);
    return;
  }
  const CommandRow* row = commands_.Find(name, kValueFunction);
  if (!row) {
    const std::string detail = commands_.Places(name) != 0 ? " is a command, which gives no value"
                                                           : Hint(name, commands_.Names(kValueFunction));
    context_.Report(at, Problem::kUnknownFunction, Shown(name) + detail);
  }
  Arguments(name, row, argument, at);
}

void ExpressionChecker::ElementIndexes(std::string_view name, std::string_view index, Position at) {
  const std::string_view row = ArgumentPiece(index, 0);
  const std::string_view column = ArgumentPiece(index, 1);
  Piece(row);
  if (!column.empty()) Piece(column);
  // A plain variable is one element; an array declared once with literal sizes has that shape.
  std::optional<ArrayShape> shape = ArrayShape{1, 1};
  if (const auto array = inventory_.arrays.find(name); array != inventory_.arrays.end()) shape = array->second;
  const std::optional<double> r = ConstantValue(row), c = ConstantValue(column);
  if (!shape || !r || !c || !inventory_.variables.contains(name)) return;
  uint64_t offset = 0;
  const uint32_t ri = ElementIndex(*r), ci = ElementIndex(*c);
  if (ElementOffset(shape->rows, shape->columns, ri, ci, offset)) return;
  context_.Report(at, Problem::kElementOutOfRange,
                  Shown(name) + " is " + std::to_string(shape->rows) + " x " + std::to_string(shape->columns) +
                      ", and (" + std::to_string(ri) + "," + std::to_string(ci) + ") lies beyond it");
}

// A variable read: nothing assigns it, or CREATE reads it before anything can have.
void ExpressionChecker::Read(const std::string& name, Position at) {
  if (!inventory_.namesKnown) return;
  if (!inventory_.variables.contains(name)) {
    if (!unassignedReported_.insert(name).second) return;
    // `0.0`, `00`: a number 0 written otherwise is read as a name.
    // Names of one or two letters are all near each other: no hint for them.
    const bool zero = name.find_first_of("0123456789.") == 0;
    const std::string hint = name.size() < 3 ? std::string() : Hint(name, Candidates(inventory_.variables));
    context_.Report(at, Problem::kUndefinedVariable, Shown(name) + (zero ? " (the number 0 is written 0)" : hint));
    return;
  }
  if (assignedInCreate_ && !assignedInCreate_->contains(name) && earlyReported_.insert(name).second) {
    context_.Report(at, Problem::kReadBeforeAssigned, Shown(name));
  }
}

void ExpressionChecker::Arguments(std::string_view name, const CommandRow* row, std::string_view args, Position at) {
  if (row) CountArguments(at, name, args, row->arguments);
  if (args.empty()) return;
  // Where quoted text moves the arguments, the run-time reads them from the wrong places: that is
  // the finding, and what those places hold is not judged again.
  if (const std::optional<size_t> quote = QuoteThatMovesArguments(args)) {
    context_.Report(context_.At(args) + static_cast<Position>(*quote), Problem::kQuoteMovesArguments);
    return;
  }
  const std::vector<std::string_view> pieces = AuthorPieces(args);
  const std::string_view kinds = row && row->kinds ? row->kinds : std::string_view();
  if (kinds.empty()) {  // not described: every piece that is no quoted text is read as a number
    if (row && row->kinds) return;
    for (const std::string_view piece : pieces) {
      if (!piece.empty() && piece.front() != '"') Piece(piece);
    }
    return;
  }
  if (kinds == "e") {  // the whole text is one expression; a second argument is reported by its count
    if (pieces.size() <= 1) Expression(args);
    return;
  }
  for (size_t n = 0; n < kinds.size() && n < pieces.size(); ++n) {
    if (IsTextKind(kinds[n])) {
      TextArgument(*row, args, static_cast<int>(n), pieces[n]);
    } else {
      NumberArgument(*row, args, static_cast<int>(n), pieces[n]);
    }
  }
}

void ExpressionChecker::CountArguments(Position at, std::string_view name, std::string_view args, ArgumentCount count) {
  if (!count.Known()) return;
  const std::vector<std::string_view> pieces = AuthorPieces(args);
  const size_t given = pieces.size();
  if (given < count.least) {
    context_.Report(at, Problem::kArgumentCount, CountDetail(name, count, given));
  } else if (count.most != kAnyArgumentCount && given > count.most) {
    context_.Report(context_.At(pieces[count.most]), Problem::kArgumentCount, CountDetail(name, count, given));
  }
}

void ExpressionChecker::NumberArgument(const CommandRow& row, std::string_view args, int n, std::string_view author) {
  const std::string_view piece = ArgumentPiece(args, n);
  if (author.empty())
    context_.Report(context_.At(author), Problem::kEmptyArgument, "argument " + std::to_string(n + 1));
  Piece(piece);
  const std::optional<double> value = ConstantValue(piece);
  if (!value || piece.size() > kPieceCapacity) return;
  const int32_t number = ToInt32(*value);
  for (const ArgumentRange& range : row.ranges) {
    if (range.argument != n || range.Holds(number)) continue;
    const std::string detail = Shown(row.name) + " takes " + RangeText(range) + " as argument " +
                               std::to_string(n + 1) + ", not " + std::to_string(number);
    if (range.error == kNoError) {
      context_.Report(context_.At(author), Problem::kColourOutsideTable, detail);
    } else {
      context_.Report(context_.At(author), Problem::kOutOfRange,
                      detail + " (error " + std::to_string(range.error) + ")");
    }
    return;
  }
}

void ExpressionChecker::TextArgument(const CommandRow& row, std::string_view args, int n, std::string_view author) {
  const char kind = row.kinds[n];
  if (!author.empty() && author.find('"') == std::string_view::npos) {
    context_.Report(context_.At(author), Problem::kTextNotQuoted, "write \"" + Shown(author) + "\"");
    return;
  }
  const std::string_view text = TextArg(args, n);
  const bool resolved = IsResolvedKind(kind) && MayBeResolved(inventory_, text);
  for (const ArgumentRange& range : row.ranges) {
    if (range.argument != n || resolved || range.Holds(static_cast<int64_t>(text.size()))) continue;
    context_.Report(context_.At(author), Problem::kOutOfRange,
                    Shown(row.name) + " takes texts of " + RangeText(range) + " bytes as argument " +
                        std::to_string(n + 1) + ", not " + std::to_string(text.size()) + " (error " +
                        std::to_string(range.error) + ")");
  }
  if (!author.empty() && !resolved) NameOf(kind, text, context_.At(author));
}

// A literal name that nothing in the script gives the thing it names.
void ExpressionChecker::NameOf(char kind, std::string_view text, Position at) {
  if (!inventory_.namesKnown) return;
  const std::string shown = '"' + Shown(text) + '"';
  switch (kind) {
    case 'c':
      if (inventory_.controls.contains(text) || text == "FILE_NAME") return;
      context_.Report(at, Problem::kNoSuchControl, shown + Hint(text, Candidates(inventory_.controls)));
      return;
    case 'w':
      if (inventory_.waveBuffers.contains(text)) return;
      context_.Report(at, Problem::kNoSuchWaveBuffer, shown + Hint(text, Candidates(inventory_.waveBuffers)));
      return;
    case 'd':
      for (const EventName& event : Events()) {
        if (event.dialog && inventory_.sectionNames.contains(std::string(text) + std::string(event.name))) return;
      }
      context_.Report(at, Problem::kNoSuchDialog,
                      shown + ": no section " + Shown(text) + "CREATE, " + Shown(text) + "INIT or of another event");
      return;
    case 's':
      if (inventory_.menuItems.contains(text)) return;
      context_.Report(at, Problem::kNoSuchMenuItem, shown + Hint(text, Candidates(inventory_.menuItems)));
      return;
    default: return;
  }
}

// " (did you mean Box?)", or nothing when no known name is near. Each name is looked up once.
std::string ExpressionChecker::Hint(std::string_view name, std::span<const std::string_view> candidates) {
  // The same name may be looked for among controls and among value functions.
  const std::string key = std::string(name) + '\n' + std::to_string(reinterpret_cast<uintptr_t>(candidates.data()));
  const auto [cached, added] = hints_.try_emplace(key);
  if (added) {
    const std::string_view nearest = NearestName(name, candidates);
    if (!nearest.empty()) cached->second = " (did you mean " + Shown(nearest) + "?)";
  }
  return cached->second;
}

std::span<const std::string_view> ExpressionChecker::Candidates(const NameSet& names) {
  std::vector<std::string_view>& list = candidates_[&names];
  if (list.empty() && !names.empty()) {
    list.assign(names.begin(), names.end());
    std::sort(list.begin(), list.end());
  }
  return list;
}

}  // namespace rokuro
