// Tables of commands by name. Each subsystem registers its commands; the engine knows none of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "window.h"

namespace rokuro {

// A command takes its own arguments out of the argument string and reports failure only through
// the error number. A value function leaves its result in engine.valueResult.
using CommandHandler = void (*)(Window* window, std::string_view args);

enum CommandUse : uint8_t {
  kStatement = 1,      // can be written as a statement
  kValue = 2,          // can be called in an expression: name(arguments)
  kStatementAndValue = kStatement | kValue,
};

struct CommandEntry {
  const char* name;
  CommandHandler handler;
  CommandUse use = kStatement;
};

class CommandTable {
 public:
  void Register(std::span<const CommandEntry> entries);
  // The handler for a name used in the given way, or nullptr.
  CommandHandler Find(std::string_view name, CommandUse use) const;
  void Clear() { entries_.clear(); }

 private:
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

}  // namespace rokuro
