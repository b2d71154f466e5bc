// Lookup, growth, element addressing, assignment, Data and DataInit.
#include "variable_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "arguments.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "limits.h"

namespace rokuro {

VariableStore variables;

// A first-byte test before the whole name, as every name of every expression passes through here.
int VariableStore::Find(std::string_view name) const {
  const char* pool = namePool_.data();
  for (int i = 0; i < Count(); ++i) {
    const char* candidate = pool + nameOffset_[i];
    // An empty name may have no bytes at all to compare (a null pointer); it matches an empty name.
    if (!name.empty() && (candidate[0] != name[0] || std::strncmp(candidate, name.data(), name.size()) != 0)) continue;
    if (candidate[name.size()] == 0) return i;
  }
  return -1;
}

bool VariableStore::GrowStore(uint32_t slots, std::string_view name) {
  if (values_.size() + slots > kStoreLimit || nameOffset_.size() + 1 > kStoreLimit ||
      namePool_.size() + name.size() + 1 > kStoreLimit) {
    SetError(kErrMemory);
    return false;
  }
  try {
    values_.reserve(values_.size() + slots);
    namePool_.reserve(namePool_.size() + name.size() + 1);
    for (auto* table : {&nameOffset_, &rows_, &columns_, &firstSlot_}) table->reserve(table->size() + 1);
  } catch (const std::bad_alloc&) {
    SetError(kErrMemory);
    return false;
  }
  return true;
}

int VariableStore::Append(std::string_view name, uint32_t rows, uint32_t columns) {
  nameOffset_.push_back(static_cast<uint16_t>(namePool_.size()));
  namePool_.insert(namePool_.end(), name.begin(), name.end());
  namePool_.push_back(0);
  rows_.push_back(static_cast<uint16_t>(rows));
  columns_.push_back(static_cast<uint16_t>(columns));
  firstSlot_.push_back(static_cast<uint16_t>(values_.size()));
  values_.resize(values_.size() + rows * columns, 0.0);
  return Count() - 1;
}

// An address outside the variable's rows x columns slots would reach another variable or leave
// the store; it is refused. Addresses inside the variable keep the row-major arithmetic, so a
// column beyond the shape reaches into the next row as it always has.
double* VariableStore::Element(int variable, uint32_t row, uint32_t column) {
  const uint64_t offset = uint64_t{row} * columns_[variable] + column;
  if (offset >= uint64_t{rows_[variable]} * columns_[variable]) return nullptr;
  return &values_[firstSlot_[variable] + offset];
}

std::string_view VariableStore::Name(int variable) const { return namePool_.data() + nameOffset_[variable]; }

void VariableStore::Clear() {
  namePool_.clear();
  values_.clear();
  for (auto* table : {&nameOffset_, &rows_, &columns_, &firstSlot_}) table->clear();
}

uint32_t ElementIndex(double value) { return static_cast<uint32_t>(ToInt32(value)) & 0xFFFF; }

namespace {

// The statement at p up to its `;`, quoted text whole. Returns false (error 8) when it passes the
// assignment buffer. `equals` is the offset of the last `=` outside quoted text, or npos.
bool CopyAssignment(Position p, TextBuffer<kAssignmentSize>& out, size_t& equals) {
  const ScriptText& text = engine.script;
  bool inQuotes = false;
  equals = std::string_view::npos;
  out.length = 0;
  for (;; ++p) {
    const unsigned char c = text.At(p);
    if (c == 0 || (c == ';' && !inQuotes)) break;
    if (out.length == out.kCapacity) {
      SetError(kErrTooLong);
      return false;
    }
    if (c == '"') inQuotes = !inQuotes;
    if (c == '=' && !inQuotes) equals = out.length;
    out.bytes[out.length++] = static_cast<char>(c);
  }
  return true;
}

}  // namespace

int Assign(Window* window, Position p) {
  TextBuffer<kAssignmentSize> statement;
  size_t equals = 0;
  if (!CopyAssignment(p, statement, equals)) return 0;
  if (equals == std::string_view::npos || equals == 0) return 0;
  const std::string_view target = statement.View().substr(0, equals);
  // An error inside the expression does not stop the assignment: the value is stored all the same.
  const double value = Evaluate(window, statement.View().substr(equals + 1));

  const size_t open = target.find('(');
  if (open == std::string_view::npos) {
    const int variable = variables.Find(target);
    if (variable >= 0) {
      *variables.Element(variable, 0, 0) = value;
      return 1;
    }
    if (!variables.GrowStore(1, target)) return 0;
    *variables.Element(variables.Append(target, 1, 1), 0, 0) = value;
    return 1;
  }

  const std::string_view name = target.substr(0, open);
  const std::string_view index = ArgumentString(target);
  const uint32_t row = ElementIndex(RealArg(window, index, 0));
  const uint32_t column = ElementIndex(RealArg(window, index, 1));
  const int variable = variables.Find(name);
  if (variable < 0) return 0;  // an element assignment creates no variable
  double* slot = variables.Element(variable, row, column);
  if (!slot) {
    SetError(kErrElementRange);
    return 0;
  }
  *slot = value;
  return 1;
}

void Data(Window* window, std::string_view args) {
  if (static_cast<uint32_t>(variables.Count()) >= kDataVariableLimit) {
    SetError(kErrTooManyVariables);
    return;
  }
  const int32_t rows = ToInt32(RealArg(window, args, 1));
  const int32_t columns = ToInt32(RealArg(window, args, 2));
  const std::string_view name = TextArg(args, 0);
  if (rows == 0 || columns == 0) {
    SetError(kErrRange);
    return;
  }
  const uint32_t r = static_cast<uint32_t>(rows);
  const uint32_t c = static_cast<uint32_t>(columns);
  if (r > kStoreLimit || c > kStoreLimit || r * c > kStoreLimit) {  // negative sizes land here too
    SetError(kErrDataSize);
    return;
  }
  if (variables.Find(name) >= 0) {
    SetError(kErrNameInUse);
    return;
  }
  if (!variables.GrowStore(r * c, name)) return;
  variables.Append(name, r, c);
}

void DataInit(Window* window, std::string_view args) {
  const std::string_view name = TextArg(args, 0);
  const double value = RealArg(window, args, 1);
  const int variable = variables.Find(name);
  if (variable < 0) {
    SetError(kErrDataInitName);
    return;
  }
  const uint32_t slots = variables.Rows(variable) * variables.Columns(variable);
  for (uint32_t i = 0; i < slots; ++i) *variables.Element(variable, 0, i) = value;
}

}  // namespace rokuro
