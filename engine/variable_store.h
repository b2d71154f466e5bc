// The variable store: every variable of the script, in the order of creation, with 16-bit limits.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "script_text.h"
#include "window.h"

namespace rokuro {

class VariableStore {
 public:
  // Index of the first variable with exactly this name, or -1.
  int Find(std::string_view name) const;
  // Makes room for one more variable; false with error 20 when the store cannot grow, which is
  // also the answer when a 16-bit count would pass 65,535.
  bool GrowStore(uint32_t slots, std::string_view name);
  // Appends a variable of rows x columns zero slots; GrowStore must have made room.
  int Append(std::string_view name, uint32_t rows, uint32_t columns);

  // Slot (row, column) of a variable, or nullptr when the address leaves the variable's own slots.
  double* Element(int variable, uint32_t row, uint32_t column);
  std::string_view Name(int variable) const;
  uint32_t Rows(int variable) const { return rows_[variable]; }
  uint32_t Columns(int variable) const { return columns_[variable]; }
  int Count() const { return static_cast<int>(nameOffset_.size()); }
  uint32_t SlotCount() const { return static_cast<uint32_t>(values_.size()); }
  void Clear();

 private:
  std::vector<char> namePool_;  // names, each followed by a NUL
  std::vector<uint16_t> nameOffset_, rows_, columns_, firstSlot_;
  std::vector<double> values_;
};

extern VariableStore variables;

// An element index: the value truncated toward zero, then taken modulo 65,536 (-1 is 65,535).
uint32_t ElementIndex(double value);

// Assignment statement at p: `name=expression` or `name(row,column)=expression`. 1 when a value was
// stored, 0 when the statement is no assignment or names no array.
int Assign(Window* window, Position p);

// Data("name",rows,columns): declares an array (main window CREATE only).
void Data(Window* window, std::string_view args);
// DataInit("name",value): every slot of the variable takes the value.
void DataInit(Window* window, std::string_view args);

}  // namespace rokuro
