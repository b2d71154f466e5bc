// What one statement is, read from the text once: where it starts and stops, its copied text, its
// name and arguments, its keyword, and the assignment it may be. Shared by the run-time, which keeps
// what it reads, and the script author's check.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "script_text.h"

namespace rokuro {

enum class Keyword : uint8_t { kNone, kLoop, kIf, kCall, kReturn, kEnd };

// The keyword the whole name is, or kNone.
Keyword KeywordOf(std::string_view name);
// The keywords' names, loop and if first: the only two a CREATE section knows.
std::span<const std::string_view> KeywordNames();
inline bool KeywordInCreate(Keyword keyword) { return keyword == Keyword::kLoop || keyword == Keyword::kIf; }

// The statement at a position as the dispatcher copies it.
struct StatementShape {
  Position at = 0;
  Position stop = 0;                 // its `;` or `{`, a NUL byte, or the end of the text (StatementStop)
  std::string_view text;             // the bytes from `at` to `stop`, cut to the statement buffer
  bool tooLong = false;              // the copy does not fit the statement buffer
  std::string_view name;             // CommandName of the text
  std::string_view args;             // ArgumentString of the text
  bool blockEnd = false;             // the byte at `at` is `}`: the executor's block-end test takes over
  Keyword keyword = Keyword::kNone;  // the whole name is a keyword
};
StatementShape ReadStatement(std::string_view text, Position p);

// The statement at a position as the assignment copies it: up to its `;` outside quoted text (a `{`
// does not end it). Quotes are counted byte by byte here.
struct AssignmentShape {
  bool tooLong = false;         // the copy does not fit the assignment buffer
  bool isAssignment = false;    // it holds a `=` outside quoted text after its first byte
  std::string_view target;      // the text before the last `=` outside quoted text
  std::string_view expression;  // the text after it
  bool element = false;         // the target holds `(`: name(row,column)
  std::string_view name;        // the target, or its text before the first `(`
  std::string_view index;       // ArgumentString of the target
};
AssignmentShape ReadAssignment(std::string_view text, Position p);

// The offsets of `c` outside quoted text and parentheses: where an author means a separator or an
// assignment, whatever the run-time's own splits make of it.
std::vector<size_t> OutsideQuotesAndParentheses(std::string_view text, char c);
// The statement holds a `=` outside quoted text and parentheses: it is written as an assignment,
// whether or not it fits the assignment's buffer.
inline bool WrittenAsAssignment(std::string_view statement) {
  return !OutsideQuotesAndParentheses(statement, '=').empty();
}

// The `{` that a `loop` or `if` statement at p opens, and its matching `}`; `open` is the end of the
// text when the statement has no block.
struct BlockBounds {
  Position open;
  Position end;
};
BlockBounds BlockOf(std::string_view text, Position p);

// Visits, in text order, every statement position the executor can reach when it runs the block
// whose `{` is at `open`: each statement, the blocks of `loop` and `if` statements, the positions
// just after an inner block's `}`, where the executor goes on (a copy that then starts with `}`), and
// the `}` a `call` at the end of a block returns to. A position may be visited more than once. The
// block of a `loop` or `if` nested deeper than the executor's block stack holds (kBlockStackSize
// entries, the section's own included) is not entered, as the run-time stops there with error 19:
// `tooDeep` is told of its statement, and the walk goes on after the block.
void VisitStatements(std::string_view text, Position open, const std::function<void(const StatementShape&)>& visit,
                     const std::function<void(const StatementShape&)>& tooDeep = {});

}  // namespace rokuro
