// The author's reference (docs/reference.md), embedded at build time, and the parts the tools read
// from it: the entries of commands and value functions, and the tables of system variables and events. Its own
// test reads it through the same functions, so what the language server shows is what the test checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokuro {

// The whole reference as it stood when the program was built.
std::string_view ReferenceText();

// The lines of the part that starts with the heading line `heading` ("## System variables") and ends
// at the next heading of the same or a higher level.
std::vector<std::string_view> ReferencePart(std::string_view text, std::string_view heading);

// The text between the first `open` and the next `close` after it; empty when either is missing.
std::string_view Between(std::string_view line, std::string_view open, std::string_view close);

// One entry of "# Commands by area": `### \`Name\``, a blank line, `\`Signature\` · places`, then its
// description up to the next heading.
struct ReferenceEntry {
  std::string_view name;
  std::string_view signature;  // `Name(arguments)`, without its backticks; empty when the line lacks it
  std::string_view places;     // "run time, CREATE"
  std::string description;     // the lines after the first, joined with line breaks, trimmed
};
std::vector<ReferenceEntry> CommandEntries(std::string_view reference);

// The arguments of a signature, each as written: `x`, `"name"`, `"text"*`. None without parentheses.
std::vector<std::string_view> SignatureParts(std::string_view signature);

// A name of a table whose first column lists names in backticks, and the row's second column: what
// a system variable holds, when an event's section runs.
struct NamedRow {
  std::string_view name;
  std::string_view value;
};
std::vector<NamedRow> SystemVariableEntries(std::string_view reference);  // "## System variables"
std::vector<NamedRow> EventEntries(std::string_view reference);           // "## Events"

}  // namespace rokuro
