// Reading statements and walking blocks the way the executor does, without running anything.
#include "statement_reader.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "limits.h"

namespace rokuro {

namespace {

constexpr std::string_view kKeywordNames[] = {"loop", "if", "call", "return", "end"};

}  // namespace

Keyword KeywordOf(std::string_view name) {
  if (name == kKeywordNames[0]) return Keyword::kLoop;
  if (name == kKeywordNames[1]) return Keyword::kIf;
  if (name == kKeywordNames[2]) return Keyword::kCall;
  if (name == kKeywordNames[3]) return Keyword::kReturn;
  if (name == kKeywordNames[4]) return Keyword::kEnd;
  return Keyword::kNone;
}

std::span<const std::string_view> KeywordNames() { return kKeywordNames; }

StatementShape ReadStatement(std::string_view text, Position p) {
  StatementShape shape;
  shape.at = p;
  shape.stop = StatementStop(text, p);
  const Position length = p < 0 ? 0 : shape.stop - p;
  shape.tooLong = length > StatementBuffer::kCapacity;
  if (length > 0) shape.text = text.substr(p, shape.tooLong ? StatementBuffer::kCapacity : length);
  shape.name = CommandName(shape.text);
  shape.args = ArgumentString(shape.text);
  shape.blockEnd = ByteAt(text, p) == '}';
  shape.keyword = KeywordOf(shape.name);
  return shape;
}

AssignmentShape ReadAssignment(std::string_view text, Position p) {
  AssignmentShape shape;
  bool inQuotes = false;
  size_t equals = std::string_view::npos;
  Position stop = p;
  for (;; ++stop) {
    const unsigned char c = ByteAt(text, stop);
    if (c == 0 || (c == ';' && !inQuotes)) break;
    if (c == '"') inQuotes = !inQuotes;
    if (c == '=' && !inQuotes) equals = static_cast<size_t>(stop - p);
  }
  if (stop - p > kAssignmentSize - 1) {
    shape.tooLong = true;
    return shape;
  }
  if (equals == std::string_view::npos || equals == 0) return shape;
  const std::string_view statement = text.substr(p, stop - p);
  shape.isAssignment = true;
  shape.target = statement.substr(0, equals);
  shape.expression = statement.substr(equals + 1);
  const size_t open = shape.target.find('(');
  shape.element = open != std::string_view::npos;
  shape.name = shape.target.substr(0, open);
  if (shape.element) shape.index = ArgumentString(shape.target);
  return shape;
}

std::vector<size_t> OutsideQuotesAndParentheses(std::string_view text, char wanted) {
  std::vector<size_t> found;
  const Position end = static_cast<Position>(text.size());
  int depth = 0;
  for (Position p = 0; p < end;) {
    const char c = text[p];
    if (c == '"') {
      p = SkipQuoted(text, p);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == wanted && depth == 0) found.push_back(static_cast<size_t>(p));
    p = Step(text, p);
  }
  return found;
}

BlockBounds BlockOf(std::string_view text, Position p) {
  const Position open = FindBlockStart(text, p);
  if (open >= static_cast<Position>(text.size())) return {open, open};
  return {open, FindBlockEnd(text, open)};
}

// After a block's last statement the executor goes to the position after its `}` and dispatches the
// statement there whatever it is, so that position is visited too; so is the `}` a call returns to.
// Where braces do not pair up (a block whose `}` lies beyond its enclosing block's), that takes the
// walk back over statements it has walked; from a statement already walked in a block with the same
// end it would go the same way again, to the position after that end, so it goes there at once.
// A block that the executor's block stack cannot hold is not entered (the run stops there); walking
// into it would find the end of every deeper block again, in time by the square of the nesting.
void VisitStatements(std::string_view text, Position open, const std::function<void(const StatementShape&)>& visit,
                     const std::function<void(const StatementShape&)>& tooDeep) {
  const Position textEnd = static_cast<Position>(text.size());
  std::vector<Position> ends{FindBlockEnd(text, open)};
  std::unordered_set<uint64_t> walked;  // a statement's position and its block's end, side by side
  Position p = open + 1;
  while (!ends.empty()) {
    const uint64_t place = static_cast<uint64_t>(static_cast<uint32_t>(p)) << 32 | static_cast<uint32_t>(ends.back());
    if (!walked.insert(place).second) {
      p = ends.back() + 1;
      ends.pop_back();
      continue;
    }
    const StatementShape statement = ReadStatement(text, p);
    visit(statement);
    const bool block =
        !statement.blockEnd && (statement.keyword == Keyword::kLoop || statement.keyword == Keyword::kIf);
    if (block) {
      const BlockBounds inner = BlockOf(text, p);
      if (inner.open < textEnd && ends.size() < static_cast<size_t>(kBlockStackSize)) {
        ends.push_back(inner.end);
        p = inner.open + 1;
        continue;
      }
      if (inner.open < textEnd) {  // too deep: on after the block, as when its condition is false
        if (tooDeep) tooDeep(statement);
        p = inner.end + 1;
        continue;
      }
    }
    p = NextStatement(text, p);
    // A call returns to the statement after it, even where that is its block's `}`.
    if (statement.keyword == Keyword::kCall && !statement.blockEnd && p >= ends.back() && p < textEnd) {
      visit(ReadStatement(text, p));
    }
    if (p >= ends.back()) {
      p = ends.back() + 1;
      ends.pop_back();
    }
  }
}

}  // namespace rokuro
