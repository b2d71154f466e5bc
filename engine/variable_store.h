// The variable store: every variable of the script, in the order of creation, with 16-bit limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "array_rules.h"
#include "call.h"
#include "script_text.h"
#include "window.h"

namespace rokuro {

class VariableStore {
 public:
  // Index of the first variable with exactly this name, or -1. Names are looked up by hash; since
  // no variable is ever removed, an index once found stays that name's until the store is cleared.
  int Find(std::string_view name) const;
  // Makes room for one more variable; false with error 20 when the store cannot grow, which is
  // also the answer when a 16-bit count would pass 65,535.
  bool GrowStore(uint32_t slots, std::string_view name);
  // Appends a variable of rows x columns zero slots; GrowStore must have made room.
  int Append(std::string_view name, uint32_t rows, uint32_t columns);

  // Slot (row, column) of a variable, or nullptr when the address leaves the variable's own slots.
  // Addresses inside the variable keep the row-major arithmetic, so a column beyond the shape reaches
  // into the next row as it always has; an address that would reach another variable is refused.
  double* Element(int variable, uint32_t row, uint32_t column) {
    uint64_t offset = 0;
    if (!ElementOffset(rows_[variable], columns_[variable], row, column, offset)) return nullptr;
    return &values_[firstSlot_[variable] + offset];
  }
  std::string_view Name(int variable) const;
  // Slot (0, 0), which every variable has.
  double& First(int variable) { return values_[firstSlot_[variable]]; }
  uint32_t Rows(int variable) const { return rows_[variable]; }
  uint32_t Columns(int variable) const { return columns_[variable]; }
  int Count() const { return static_cast<int>(nameOffset_.size()); }
  uint32_t SlotCount() const { return static_cast<uint32_t>(values_.size()); }
  void Clear();
  // Changes whenever the store is cleared, so that indexes kept from before are known to be stale.
  uint32_t Generation() const { return generation_; }
  // Changes whenever a variable is added or the store is cleared or grown: slot addresses, shapes and
  // missing names kept from before are then stale. Never 0.
  uint32_t Layout() const { return layout_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;  // first variable of each name
  uint32_t generation_ = 1;
  uint32_t layout_ = 1;
  std::vector<char> namePool_;  // names, each followed by a NUL
  std::vector<uint16_t> nameOffset_, rows_, columns_, firstSlot_;
  std::vector<double> values_;
};

extern VariableStore variables;

// "keys(0,13), size 1×13" (in code page 932): an element that lies outside its variable, for the
// failure report.
std::string ElementOutsideDetail(int variable, uint32_t row, uint32_t column);

// Assignment statement at p: `name=expression` or `name(row,column)=expression`. 1 when a value was
// stored, 0 when the statement is no assignment or names no array.
int Assign(Window* window, Position p);

// A variable name read once: its index, looked up until the variable exists and kept from then on,
// with its slots' address and shape, taken again whenever the store's layout changes.
class VariableRef {
 public:
  VariableRef() = default;
  explicit VariableRef(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // Slot (0, 0) of the variable, or nullptr while no variable has the name.
  double* FirstSlot() {
    if (layout_ != variables.Layout()) TakeLayout();
    return first_;
  }
  // Slot (row, column) as VariableStore::Element addresses it; nullptr when the address leaves the
  // variable or no variable has the name (`found` tells which).
  double* Element(uint32_t row, uint32_t column, bool& found) {
    if (layout_ != variables.Layout()) TakeLayout();
    found = first_ != nullptr;
    uint64_t offset = 0;
    if (!first_ || !ElementOffset(rows_, columns_, row, column, offset)) return nullptr;
    return first_ + offset;
  }
  // The shape of the variable FirstSlot or Element last found, for the layout they found it in.
  uint32_t Rows() const { return rows_; }
  uint32_t Columns() const { return columns_; }
  // The variable's index, or -1 while no variable has the name.
  // A name not found stays missing until a variable is added, so it is looked up again only then.
  int Resolve() {
    if (generation_ != variables.Generation()) {
      generation_ = variables.Generation();
      index_ = -1;
      missingAt_ = -1;
    }
    if (index_ < 0 && missingAt_ != variables.Count()) {
      index_ = variables.Find(name_);
      missingAt_ = variables.Count();
    }
    return index_;
  }

 private:
  void TakeLayout();

  std::string name_;
  int index_ = -1;
  int missingAt_ = -1;  // the variable count when the name was last looked up
  uint32_t generation_ = 0;
  uint32_t layout_ = 0;  // of the store, when first_, rows_ and columns_ were taken
  double* first_ = nullptr;
  uint32_t rows_ = 0, columns_ = 0;
};

// Data("name",rows,columns): declares an array (main window CREATE only).
void Data(Call& call);
// DataInit("name",value): every slot of the variable takes the value.
void DataInit(Call& call);

}  // namespace rokuro
