// The texts of findings, and the line form that editors and build logs link to the source.
#include "finding.h"

namespace rokuro {

namespace {

// Gives the fixed text for each problem. There is one case per enumerator and no default, so a
// compiler's switch warning can point out a new enumerator that has no text yet.
std::string_view Headline(Problem problem) {
  switch (problem) {
    case Problem::kUnmatchedClose: return "'}' has no matching '{'";
    case Problem::kUnclosedOpen: return "'{' is never closed";
    case Problem::kUnclosedQuote: return "quoted text has no closing '\"' on its line";
    case Problem::kDoubleByteOutside: return "double-byte character outside quoted text";
    case Problem::kNulByte: return "NUL byte: the run-time form ends here";
    case Problem::kLostCharacter: return "character has no code page 932 form; it would become '?'";
    case Problem::kStatementTooLong: return "statement too long";
    case Problem::kAssignmentTooLong: return "assignment too long";
    case Problem::kTokenTooLong: return "name or number too long";
    case Problem::kArgumentTextTooLong: return "text in parentheses too long";
    case Problem::kTooManyOperands: return "expression too long: more operands than the evaluator holds";
    case Problem::kPieceTooLong: return "argument too long";
    case Problem::kMissingSection: return "call of a section that does not exist";
    case Problem::kNoCreateSection: return "no CREATE section";
    case Problem::kMissingSemicolon: return "';' missing before '}': the statement runs on past the end of its block";
    // This headline ends without a colon because Message adds the detail after a space.
    case Problem::kMissingSemicolonBefore: return "missing ';' before";
    case Problem::kBraceWithoutBlock: return "'{' after a statement that is no loop(...) or if(...)";
    case Problem::kUnknownCommand: return "unknown command";
    case Problem::kValueFunctionAsStatement: return "a value function gives a value and cannot stand as a statement";
    case Problem::kWrongPlace: return "command not allowed here";
    case Problem::kArgumentCount: return "wrong number of arguments";
    case Problem::kUnknownFunction: return "unknown value function or array";
    case Problem::kUnclosedParenthesis: return "'(' is never closed";
    case Problem::kUnmatchedParenthesis: return "')' has no matching '('";
    case Problem::kUnpairedParentheses: return "parentheses do not pair up in this expression";
    case Problem::kNoBlock: return "missing '{'";
    case Problem::kBlocksTooDeep: return "block nested too deep: the run-time stops here";
    case Problem::kNoComparison: return "the condition compares nothing";
    case Problem::kComparisonEnclosed:
      return "the condition is split at its first comparison sign, which stands inside quoted text or parentheses";
    case Problem::kQuoteMovesArguments:
      return "',' or parenthesis inside quoted text: the run-time reads the arguments after it from the wrong place";
    case Problem::kTextAsNumber: return "quoted text is no number: variables and number arguments hold numbers only";
    case Problem::kNoSuchOperator: return "the language has no such operator";
    case Problem::kComparisonAsStatement: return "a comparison is no statement; compare inside if(...)";
    case Problem::kTwoAssignments: return "two '=' in one statement: each assignment is a statement of its own";
    case Problem::kTextNotQuoted: return "text arguments are quoted";
    case Problem::kCallNotQuoted: return "section names are quoted";
    case Problem::kEmptyArgument: return "empty argument: it reads as 0";
    case Problem::kOutOfRange: return "argument out of range";
    case Problem::kColourOutsideTable: return "colour outside the table: nothing is drawn";
    case Problem::kNoSuchControl: return "no CreateControl gives a control this name";
    case Problem::kNoSuchWaveBuffer: return "no WaveBuf gives a wave buffer this name";
    case Problem::kNoSuchDialog: return "no section belongs to this dialog box";
    case Problem::kNoSuchMenuItem: return "no menu item runs this section";
    case Problem::kMenuItemWithoutSection: return "the menu item's section does not exist";
    case Problem::kElementOutOfRange: return "element outside its array";
    case Problem::kEndlessCall: return "the section calls itself on every path: the run stops after 128 blocks";
    case Problem::kCounterChangedByCall: return "the called section assigns the counter of the loop around the call";
    case Problem::kUndeclaredArray: return "element of an array that no Data declares";
    case Problem::kDataInitUndefined: return "DataInit of a variable that nothing declares or assigns";
    case Problem::kDuplicateData: return "Data declares a name that already exists";
    case Problem::kUndefinedVariable: return "variable is read but nothing assigns it";
    case Problem::kReadBeforeAssigned: return "variable is read in CREATE before anything assigns it";
    case Problem::kUnreachableSection: return "section never runs";
    case Problem::kDuplicateSection: return "an earlier section has this name, so this one never runs";
  }
  // Reached only when `problem` holds a value that no enumerator names, such as an integer cast to
  // Problem.
  return "unknown problem";
}

}  // namespace

// Seven problems are warnings. The default makes every other problem an error, including any
// enumerator added later that is not listed here. An error makes ReportFindings return true, and
// embed-script refuses its input on any error.
bool IsError(Problem problem) {
  switch (problem) {
    case Problem::kEmptyArgument:
    case Problem::kColourOutsideTable:
    case Problem::kMenuItemWithoutSection:
    case Problem::kCounterChangedByCall:
    case Problem::kReadBeforeAssigned:
    case Problem::kUnreachableSection:
    case Problem::kDuplicateSection: return false;
    // A new Problem counts as an error unless it is added to the cases above.
    default: return true;
  }
}

// Builds the headline plus its detail. For example, kStatementTooLong with the detail "300 bytes"
// gives "statement too long: 300 bytes".
std::string Message(const Finding& finding) {
  std::string message(Headline(finding.problem));
  // "missing ';' before Line" reads on into its detail.
  const bool runsOn = finding.problem == Problem::kMissingSemicolonBefore;
  // An empty detail leaves the headline as it stands, with no trailing separator.
  if (!finding.detail.empty()) message += (runsOn ? " " : ": ") + finding.detail;
  return message;
}

// For example, file "a.rks" with `at` {3, 7} and kEmptyArgument gives "a.rks:3:7: warning: empty
// argument: it reads as 0". The line has no trailing newline; ReportFindings adds it.
std::string FormatFinding(std::string_view file, const Finding& finding) {
  std::string line(file);
  // Line and column come from the finding's SourcePosition, so both count from 1 and the column
  // counts characters.
  line += ':' + std::to_string(finding.at.line) + ':' + std::to_string(finding.at.column) + ": ";
  line += IsError(finding.problem) ? "error: " : "warning: ";
  line += Message(finding);
  return line;
}

}  // namespace rokuro
