// A finding of the script check: what is wrong, where in the source, and how it is printed.
#pragma once

#include <string>
#include <string_view>

#include "compact.h"

namespace rokuro {

enum class Problem {
  kUnmatchedClose,            // `}` without `{`
  kUnclosedOpen,              // `{` never closed
  kUnclosedQuote,             // quoted text without its closing `"`
  kDoubleByteOutside,         // double-byte character outside quoted text
  kNulByte,                   // the run-time form ends at the first NUL byte
  kLostCharacter,             // a UTF-8 character with no code page 932 form
  kStatementTooLong,          // does not fit the statement buffer
  kAssignmentTooLong,         // does not fit the assignment buffer
  kTokenTooLong,              // a name or number the evaluator cannot hold
  kArgumentTextTooLong,       // the text in the parentheses of a call or element does not fit its buffer
  kTooManyOperands,           // more operands than the evaluator's list holds
  kPieceTooLong,              // an argument or a side of a comparison too long for its buffer
  kMissingSection,            // `call` of a section that does not exist
  kNoCreateSection,           // the script has no CREATE section
  kMissingSemicolon,          // a statement runs on past the `}` of its block
  kMissingSemicolonBefore,    // two statements run together where a line ended without `;`
  kBraceWithoutBlock,         // a `{` after a statement that is no loop or if
  kUnknownCommand,            // a statement that is no command, keyword or assignment
  kValueFunctionAsStatement,  // a value function written as a statement
  kWrongPlace,                // a command of run-time sections in CREATE, or the other way round
  kArgumentCount,             // more or fewer arguments than the command's row allows
  kUnknownFunction,           // name( in an expression that is no array and no value function
  kUnclosedParenthesis,       // `(` never closed in its statement
  kUnmatchedParenthesis,      // `)` without `(` in its statement
  kUnpairedParentheses,       // the parentheses of one expression leave no pair to reduce
  kNoBlock,                   // loop or if without `{` right after its `)`
  kBlocksTooDeep,             // a block nested deeper than the run-time's block stack holds
  kNoComparison,              // an if condition without a comparison
  kComparisonEnclosed,        // the condition's first comparison stands inside quotes or parentheses
  kQuoteMovesArguments,       // a `,` or parenthesis in quoted text moves the arguments after it
  kTextAsNumber,              // quoted text where a number is read
  kNoSuchOperator,            // &&, ||, !, => and the like, which the language lacks
  kComparisonAsStatement,     // `x==1;`: a comparison outside an if condition
  kTwoAssignments,            // two `=` in one assignment
  kTextNotQuoted,             // a text argument written without quotes
  kCallNotQuoted,             // call(Name) without quotes
  kEmptyArgument,             // an argument left empty, which reads as 0
  kOutOfRange,                // a literal argument the command refuses
  kColourOutsideTable,        // a literal colour the table does not hold: nothing is drawn
  kNoSuchControl,             // a control name that no CreateControl gives
  kNoSuchWaveBuffer,          // a wave buffer name that no WaveBuf gives
  kNoSuchDialog,              // DlgBox of a name that no section belongs to
  kNoSuchMenuItem,            // SetMenuStyle of a section that no menu item runs
  kMenuItemWithoutSection,    // a menu item whose section does not exist
  kElementOutOfRange,         // a literal element index outside the literal size of its array
  kEndlessCall,               // a section that calls itself on every path
  kCounterChangedByCall,      // a called section assigns the counter of the loop around the call
  kUndeclaredArray,           // an element assignment to a name nothing declares
  kDataInitUndefined,         // DataInit of a name nothing declares or assigns
  kDuplicateData,             // Data of a name that already exists
  kUndefinedVariable,         // a variable read that nothing assigns
  kReadBeforeAssigned,        // a variable that CREATE reads before anything assigns it
  kUnreachableSection,        // a section nothing runs
  kDuplicateSection,          // a section whose name an earlier section has
};

// Warnings are what may be intended or what probably misbehaves without failing: an empty argument,
// a colour the table does not hold, a menu item without its section, a loop counter that a called
// section changes, a variable CREATE reads before it assigns it, a section kept on purpose.
// Everything else the run-time refuses on every path that reaches it, or is surely a mistake.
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
