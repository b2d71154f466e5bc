// A finding of the script check: what is wrong, where in the source, and how it is printed.
#pragma once

#include <string>
#include <string_view>

#include "compact.h"

namespace rokuro {

enum class Problem {
  kUnmatchedClose,       // `}` without `{`
  kUnclosedOpen,         // `{` never closed
  kUnclosedQuote,        // quoted text without its closing `"`
  kDoubleByteOutside,    // double-byte character outside quoted text
  kNulByte,              // the run-time form ends at the first NUL byte
  kLostCharacter,        // a UTF-8 character with no code page 932 form
  kStatementTooLong,     // does not fit the statement buffer
  kAssignmentTooLong,    // does not fit the assignment buffer
  kTokenTooLong,         // a name or number the evaluator cannot hold
  kMissingSection,       // `call` of a section that does not exist
  kNoCreateSection,      // the script has no CREATE section
};

// Only an overlong name or number is a warning: it may stand where nothing evaluates it.
inline bool IsError(Problem problem) { return problem != Problem::kTokenTooLong; }

struct Finding {
  SourcePosition at;
  Problem problem;
  std::string detail;  // what varies, such as a length or a name; empty for most problems
};

// The problem's fixed text, then ": " and the detail when there is one.
std::string Message(const Finding& finding);

// "FILE:LINE:COLUMN: error: message", or "warning:" for a warning.
std::string FormatFinding(std::string_view file, const Finding& finding);

}  // namespace rokuro
