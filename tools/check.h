// The script check: what the run-time form of a source would get wrong, reported at source positions.
#pragma once

#include <span>
#include <vector>

#include "compact.h"
#include "engine/command_table.h"
#include "finding.h"
#include "source_file.h"

namespace rokuro {

// What the run-time form would get wrong. The form of the text: unbalanced braces and parentheses,
// quoted text without its closing `"`, double-byte characters outside quoted text, a NUL byte,
// statements, assignments and names or numbers too long for the run-time's buffers, a missing `;`
// before `}`. What statements mean: `loop` and `if` without `{` or comparison, `call`, `return` and
// `end` in CREATE, an element of an array or a DataInit that nothing declares, Data of a name twice,
// quoted text that moves the arguments after it, variables that nothing assigns. What runs: `call` of
// a missing section, a missing CREATE section, sections that nothing runs.
//
// `commands` are the run-time's command rows (RegisteredRows() once every subsystem has registered,
// see runtime_commands.h). With them the check also finds unknown commands and value functions (with
// the nearest known name as a hint), commands used where their place does not allow them, and
// argument counts that a row's count refuses. Sorted by source position.
std::vector<Finding> Check(const CompactScript& script, std::span<const CommandRow> commands = {});

// The same, plus the characters that converting the source from UTF-8 lost from the run-time form.
std::vector<Finding> Check(const SourceFile& source, std::span<const CommandRow> commands = {});

// The characters lost in conversion that the run-time form keeps (a loss inside a comment is none).
std::vector<Finding> LostCharacters(const SourceFile& source, const CompactScript& script);

}  // namespace rokuro
