// Tables of commands by name. Each subsystem registers its commands; the engine knows none of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "window.h"

namespace rokuro {

class Call;

// A command takes its own arguments through its call (engine/call.h) and reports failure only
// through the error number. A value function gives its result to the call.
using CommandHandler = void (*)(Call& call);

enum CommandUse : uint8_t {
  kStatement = 1,  // can be written as a statement
  kValue = 2,      // can be called in an expression: name(arguments)
  kStatementAndValue = kStatement | kValue,
};

struct CommandEntry {
  const char* name;
  CommandHandler handler;
  CommandUse use = kStatement;
};

class CommandTable {
 public:
  CommandTable();
  void Register(std::span<const CommandEntry> entries);
  // The handler for a name used in the given way, or nullptr.
  CommandHandler Find(std::string_view name, CommandUse use) const;
  void Clear();
  // Changes with every change of any table, so that a handler kept from a lookup is known to be stale.
  uint32_t Generation() const { return generation_; }

 private:
  uint32_t generation_;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, CommandEntry, Hash, std::equal_to<>> entries_;
};

// The commands and value functions of run-time sections.
extern CommandTable runCommands;
// The commands of the main window's CREATE section. Assignments, `loop` and `if` are handled by the
// CREATE pass itself.
extern CommandTable createCommands;
// The commands of a dialog box's CREATE section.
extern CommandTable dialogCreateCommands;

// Where a command may be used; a row may name several places.
enum CommandPlace : uint8_t {
  kRunTime = 1,        // a statement of a run-time section
  kValueFunction = 2,  // name(arguments) inside an expression
  kCreate = 4,         // a statement of the main window's CREATE section
  kDialogCreate = 8,   // a statement of a dialog box's CREATE section
};

// How many arguments a command takes, for the author's check. The run-time itself reads a missing
// argument as 0 and ignores extra ones. A row that gives none is not checked.
constexpr uint8_t kAnyArgumentCount = 255;
struct ArgumentCount {
  uint8_t least = 0;
  uint8_t most = kAnyArgumentCount;
  bool Known() const { return least != 0 || most != kAnyArgumentCount; }
};

// What each argument of a command is, for the author's check: a text of one letter per argument.
//   n  a number: the piece is evaluated (an integer or real argument)
//   e  the whole argument text is one expression (the mathematical functions)
//   t  a text, taken as written            r  a text that goes through text resolution
//   c  the name of a control               w  the name of a wave buffer (resolved)
//   d  the name of a dialog box (resolved) s  the section a menu item runs
//   v  the name of a variable
// and, for the commands that give a thing its name, the same in upper case:
//   C  names a control (CreateControl)     W  names a wave buffer (WaveBuf)
//   M  names the section a menu item runs  V  declares a variable (Data)
// A row without kinds is read the old way: every piece that is no quoted text as an expression.
using ArgumentKinds = const char*;

// A range that a literal argument must lie in: a number argument's value, or a text argument's
// length in bytes. Outside it the command sets `error`, or with error 0 it does nothing visible (a
// colour the table does not hold): the check warns then.
struct ArgumentRange {
  uint8_t argument;  // from 0
  int32_t least, most;
  uint8_t error;
  bool Holds(int64_t value) const { return value >= least && value <= most; }
};

// One row of a subsystem's command table.
struct CommandRow {
  const char* name;
  CommandHandler handler;
  uint8_t places;  // CommandPlace bits
  ArgumentCount arguments = {};
  ArgumentKinds kinds = nullptr;
  std::span<const ArgumentRange> ranges = {};
};

// Puts every row into the tables its places name. Each subsystem has one table of rows and one
// Register... entry point that calls this once.
void RegisterCommands(std::span<const CommandRow> rows);
// Empties the three tables (before a start-up registers everything again).
void ClearCommandTables();
// Every row registered since the tables were last emptied, in order: what the run-time knows, for the
// reference and the author's tools.
const std::vector<CommandRow>& RegisteredRows();

}  // namespace rokuro
