// Command lookup by exact, case-sensitive name.
#include "command_table.h"

namespace rokuro {

namespace {

// One counter shared by all three tables, so each construction, registration or clearing gets a
// number that no table held just before it.
uint32_t NextGeneration() {
  static uint32_t generation = 0;
  return ++generation;
}

}  // namespace

CommandTable runCommands;
CommandTable createCommands;
CommandTable dialogCreateCommands;

namespace {
std::vector<CommandRow> registeredRows;
}  // namespace

CommandTable::CommandTable() : generation_(NextGeneration()) {}

void CommandTable::Register(std::span<const CommandEntry> entries) {
  // A name registered again replaces its earlier entry and keeps no trace of it.
  for (const CommandEntry& entry : entries) entries_.insert_or_assign(entry.name, entry);
  generation_ = NextGeneration();
}

void CommandTable::Clear() {
  entries_.clear();
  generation_ = NextGeneration();
}

CommandHandler CommandTable::Find(std::string_view name, CommandUse use) const {
  const auto found = entries_.find(name);
  // Uses are bits: an entry of kStatementAndValue (3) is found for either use, while a kValue (2)
  // entry asked for as kStatement (1) gives 2 & 1 = 0, so nullptr.
  if (found == entries_.end() || (found->second.use & use) == 0) return nullptr;
  return found->second.handler;
}

void RegisterCommands(std::span<const CommandRow> rows) {
  registeredRows.insert(registeredRows.end(), rows.begin(), rows.end());
  for (const CommandRow& row : rows) {
    const bool statement = row.places & kRunTime, value = row.places & kValueFunction;
    if (statement || value) {
      // Both run-time bits (3) give kStatementAndValue; a row with neither goes only into the
      // CREATE tables.
      const CommandUse use = statement && value ? kStatementAndValue : statement ? kStatement : kValue;
      const CommandEntry entry{row.name, row.handler, use};
      runCommands.Register({&entry, 1});
    }
    // The CREATE tables only ever hold statement use, so looking up a value there always gives
    // nullptr.
    const CommandEntry plain{row.name, row.handler, kStatement};
    if (row.places & kCreate) createCommands.Register({&plain, 1});
    if (row.places & kDialogCreate) dialogCreateCommands.Register({&plain, 1});
  }
}

void ClearCommandTables() {
  runCommands.Clear();
  createCommands.Clear();
  dialogCreateCommands.Clear();
  registeredRows.clear();
}

const std::vector<CommandRow>& RegisteredRows() { return registeredRows; }

}  // namespace rokuro
