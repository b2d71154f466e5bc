// Rows by name; a name may have a row for each place it is used in (SetWinSize has three).
#include "command_index.h"

#include <algorithm>

namespace rokuro {

namespace {

constexpr uint8_t kPlaces[] = {kRunTime, kValueFunction, kCreate, kDialogCreate};

}  // namespace

CommandIndex::CommandIndex(std::span<const CommandRow> rows) {
  for (const CommandRow& row : rows) {
    if (row.name == nullptr) continue;
    rows_[row.name].push_back(&row);
    described_ |= row.kinds != nullptr;
    for (const uint8_t place : kPlaces) {
      if (row.places & place) names_[place].push_back(row.name);
    }
  }
  for (auto& [place, names] : names_) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
  }
}

const CommandRow* CommandIndex::Find(std::string_view name, uint8_t place) const {
  const auto found = rows_.find(name);
  if (found == rows_.end()) return nullptr;
  // The run-time's tables keep the row registered last for a name.
  for (auto row = found->second.rbegin(); row != found->second.rend(); ++row) {
    if ((*row)->places & place) return *row;
  }
  return nullptr;
}

const CommandRow* CommandIndex::AnyRow(std::string_view name) const {
  const auto found = rows_.find(name);
  return found == rows_.end() ? nullptr : found->second.back();
}

uint8_t CommandIndex::Places(std::string_view name) const {
  const auto found = rows_.find(name);
  if (found == rows_.end()) return 0;
  uint8_t places = 0;
  for (const CommandRow* row : found->second) places |= row->places;
  return places;
}

std::span<const std::string_view> CommandIndex::Names(uint8_t place) const {
  const auto found = names_.find(place);
  if (found == names_.end()) return {};
  return found->second;
}

}  // namespace rokuro
