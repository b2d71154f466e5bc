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
  kMissingSemicolon,     // a statement runs on past the `}` of its block
  kBraceWithoutBlock,    // a `{` after a statement that is no loop or if
  kUnknownCommand,       // a statement that is no command, keyword or assignment
  kValueFunctionAsStatement,  // a value function written as a statement
  kWrongPlace,           // a command of run-time sections in CREATE, or the other way round
  kArgumentCount,        // more or fewer arguments than the command's row allows
  kUnknownFunction,      // name( in an expression that is no array and no value function
  kUnclosedParenthesis,  // `(` never closed in its statement
  kUnmatchedParenthesis, // `)` without `(` in its statement
  kNoBlock,              // loop or if without `{` right after its `)`
  kBlocksTooDeep,        // a block nested deeper than the run-time's block stack holds
  kNoComparison,         // an if condition without a comparison
  kComparisonEnclosed,   // the condition's first comparison stands inside quotes or parentheses
  kQuoteMovesArguments,  // a `,` or parenthesis in quoted text moves the arguments after it
  kUndeclaredArray,      // an element assignment to a name nothing declares
  kDataInitUndefined,    // DataInit of a name nothing declares or assigns
  kDuplicateData,        // Data of a name that already exists
  kUndefinedVariable,    // a variable read that nothing assigns
  kReadBeforeAssigned,   // a variable that CREATE reads before anything assigns it
  kUnreachableSection,   // a section nothing runs
  kDuplicateSection,     // a section whose name an earlier section has
};

// Warnings are what may be intended: an overlong name or number may stand where nothing evaluates
// it, a variable may be assigned by a path the check does not follow, a section may be kept on
// purpose. Everything else the run-time refuses, or is surely a mistake.
bool IsError(Problem problem);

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
