// The texts of findings, and the line form that editors and build logs link to the source.
#include "finding.h"

namespace rokuro {

namespace {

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
    case Problem::kMissingSection: return "call of a section that does not exist";
    case Problem::kNoCreateSection: return "no CREATE section";
  }
  return "unknown problem";
}

}  // namespace

std::string Message(const Finding& finding) {
  std::string message(Headline(finding.problem));
  if (!finding.detail.empty()) message += ": " + finding.detail;
  return message;
}

std::string FormatFinding(std::string_view file, const Finding& finding) {
  std::string line(file);
  line += ':' + std::to_string(finding.at.line) + ':' + std::to_string(finding.at.column) + ": ";
  line += IsError(finding.problem) ? "error: " : "warning: ";
  line += Message(finding);
  return line;
}

}  // namespace rokuro
