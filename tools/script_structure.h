// The run-time's view of a compacted script: its sections, its braces and the statement texts it copies.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compact.h"

namespace rokuro {

// A top-level `Name{`: the name is every byte since the previous top-level `}` or the text start.
struct ScriptSection {
  std::string_view name;
  size_t brace;
};

// A text the run-time copies as one statement, from `start` up to its `;` or `{` (or the end of the
// text) at `end`. Where the run-time goes on right after an inner block's `}`, the copy starts there,
// so it begins with the `}` bytes that follow; `own` is where the statement itself starts.
struct StatementSpan {
  size_t start;
  size_t own;
  size_t end;
  char terminator;     // ';', '{', or 0 at the end of the text
  bool inBody;         // false once the copy runs past the end of its section into the next name
  bool unclosedQuote;  // holds quoted text that has no closing `"`
};

struct ScriptStructure {
  std::vector<ScriptSection> sections;
  std::vector<StatementSpan> statements;
  std::vector<size_t> unmatchedCloses;  // `}` with no `{` open
  std::vector<size_t> unclosedOpens;    // `{` never closed
};

ScriptStructure ReadStructure(const CompactScript& script);

}  // namespace rokuro
