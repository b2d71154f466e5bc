// Command lookup by exact, case-sensitive name.
#include "command_table.h"

namespace rokuro {

CommandTable runCommands;
CommandTable createCommands;

void CommandTable::Register(std::span<const CommandEntry> entries) {
  for (const CommandEntry& entry : entries) entries_.insert_or_assign(entry.name, entry);
}

CommandHandler CommandTable::Find(std::string_view name, CommandUse use) const {
  const auto found = entries_.find(name);
  if (found == entries_.end() || (found->second.use & use) == 0) return nullptr;
  return found->second.handler;
}

}  // namespace rokuro
