// The statements of a script sorted into sections and kinds, and the names the script gives things:
// its variables and arrays, controls, wave buffers, menu items, dialog boxes, calls and timers. Read
// once; the check's rules about statements and sections work on it.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check_context.h"
#include "command_index.h"
#include "engine/statement_reader.h"

namespace rokuro {

// What a statement is, decided as the dispatcher decides it in the section's place.
enum class StatementKind : uint8_t {
  kEmpty,            // `;` alone, or a statement that starts with `(`: nothing runs
  kCommand,          // a command of the section's place
  kBlock,            // loop or if
  kKeyword,          // call, return or end in a run-time section
  kKeywordInCreate,  // call, return or end in a CREATE section, which knows only loop and if
  kAssignment,
  kNothing,    // no command, keyword or assignment: the run-time refuses it
  kUncertain,  // without the command rows: a statement that may be a command
};

struct InventoryStatement {
  StatementShape shape;
  StatementKind kind;
  AssignmentShape assignment;  // filled for kAssignment
  int depth;                   // blocks open around it in its section: 0 for the section's own statements
};

struct InventorySection {
  const ScriptSection* section;                // in the context's outline
  uint8_t place;                               // kRunTime, kCreate or kDialogCreate
  bool mainCreate;                             // the main window's CREATE
  std::vector<InventoryStatement> statements;  // in text order, each once
};

using NameSet = std::unordered_set<std::string_view>;

// The shape Data gives an array when its sizes are literal numbers.
struct ArrayShape {
  uint32_t rows, columns;
};

struct ScriptInventory {
  std::vector<InventorySection> sections;
  NameSet sectionNames;  // of the top-level sections
  NameSet variables;     // assigned as plain variables, or declared with Data, anywhere
  std::unordered_map<std::string_view, std::optional<ArrayShape>> arrays;  // declared by Data
  NameSet controls;                                                        // named by CreateControl
  NameSet waveBuffers;                                                     // named by WaveBuf
  NameSet menuItems;             // the sections of PopupMenu and PopupMenuEX items
  NameSet dialogs;               // named by DlgBox
  bool dialogNamesVary = false;  // a DlgBox text that text resolution may replace at run time
  NameSet called;                // named by call
  NameSet timed;                 // CREATE sections (main or dialog) that set a timer
  bool namesKnown = false;       // the command rows say which commands give names: the rules on names apply
};

// Visits every section's statements as the executor reaches them, keeps each statement of a body
// once, and reports a statement that swallows a `}` (its `;` is missing) or is followed by a `{` that
// no loop or if opens, instead of keeping it.
ScriptInventory TakeInventory(CheckContext& context, const CommandIndex& commands);

// A text that text resolution may replace at run time: a control's name (a single-line edit box
// stands for its text) or FILE_NAME.
bool MayBeResolved(const ScriptInventory& inventory, std::string_view text);

}  // namespace rokuro
