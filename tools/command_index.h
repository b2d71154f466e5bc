// The run-time's command rows looked up by name and place, for the check.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/command_table.h"

namespace rokuro {

class CommandIndex {
 public:
  // `rows` must outlive the index. No rows: the check knows no commands and leaves out every rule
  // that needs them.
  explicit CommandIndex(std::span<const CommandRow> rows);

  bool Empty() const { return rows_.empty(); }
  // Some row says what its arguments are (ArgumentKinds), so the commands that give names are known.
  bool GivesNames() const { return described_; }
  // The row of the name that the run-time's table for `place` (a CommandPlace bit) holds; nullptr when
  // the name cannot be used there.
  const CommandRow* Find(std::string_view name, uint8_t place) const;
  // The row registered last for the name, in whatever place; nullptr for a name the run-time does not know.
  const CommandRow* AnyRow(std::string_view name) const;
  // Every place the name may be used in; 0 for a name the run-time does not know.
  uint8_t Places(std::string_view name) const;
  // The names usable in `place`, for hints.
  std::span<const std::string_view> Names(uint8_t place) const;

 private:
  std::unordered_map<std::string_view, std::vector<const CommandRow*>> rows_;
  std::unordered_map<uint8_t, std::vector<std::string_view>> names_;
  bool described_ = false;
};

}  // namespace rokuro
