// Lookup, growth, element addressing, assignment, Data and DataInit.
#include "variable_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "call.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "limits.h"
#include "script_program.h"

namespace rokuro {

// The single store the engine uses. VariableRef compares its own copies of Generation and Layout
// against this object to know when what it kept is stale.
VariableStore variables;

namespace {

constexpr std::string_view kTimes = "\x81\x7e";  // "×" in code page 932

// Joins rows and columns with the multiplication sign; for example, 3 and 4 give "3×4".
std::string SizeText(uint32_t rows, uint32_t columns) {
  return std::to_string(rows) + std::string(kTimes) + std::to_string(columns);
}

}  // namespace

std::string ElementOutsideDetail(int variable, uint32_t row, uint32_t column) {
  return std::string(variables.Name(variable)) + "(" + std::to_string(row) + "," + std::to_string(column) + "), size " +
         SizeText(variables.Rows(variable), variables.Columns(variable));
}

// The transparent hash and equal_to<> let a string_view be looked up without building a
// std::string.
int VariableStore::Find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? -1 : found->second;
}

// Every limit is checked before anything is reserved, so a refusal leaves the store unchanged.
// layout_ changes first because reserve may move values_ and so invalidate slot pointers that
// VariableRef objects hold.
bool VariableStore::GrowStore(uint32_t slots, std::string_view name) {
  if (values_.size() + slots > kStoreLimit || nameOffset_.size() + 1 > kStoreLimit ||
      namePool_.size() + name.size() + 1 > kStoreLimit) {
    SetError(kErrMemory);
    return false;
  }
  ++layout_;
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

// The push_backs rely on GrowStore's reservations. layout_ changes again so that a VariableRef
// caching nullptr for a missing name looks it up anew. The 16-bit fields rely on GrowStore's
// limits.
int VariableStore::Append(std::string_view name, uint32_t rows, uint32_t columns) {
  ++layout_;
  nameOffset_.push_back(static_cast<uint16_t>(namePool_.size()));
  namePool_.insert(namePool_.end(), name.begin(), name.end());
  namePool_.push_back(0);
  rows_.push_back(static_cast<uint16_t>(rows));
  columns_.push_back(static_cast<uint16_t>(columns));
  firstSlot_.push_back(static_cast<uint16_t>(values_.size()));
  values_.resize(values_.size() + rows * columns, 0.0);
  index_.emplace(std::string(name), Count() - 1);  // a name already there keeps its first variable
  return Count() - 1;
}

// Each name in the pool ends in a NUL, so the string_view built from the char pointer stops at it.
std::string_view VariableStore::Name(int variable) const { return namePool_.data() + nameOffset_[variable]; }

// The generation change makes each VariableRef drop its kept index; the layout change makes each
// one retake its slot pointer.
void VariableStore::Clear() {
  index_.clear();
  ++generation_;
  ++layout_;
  namePool_.clear();
  values_.clear();
  for (auto* table : {&nameOffset_, &rows_, &columns_, &firstSlot_}) table->clear();
}

// Resolves the name, then caches slot (0,0) and the shape, or nullptr and 0×0 while no variable
// has the name.
void VariableRef::TakeLayout() {
  layout_ = variables.Layout();
  const int variable = Resolve();
  first_ = variable >= 0 ? &variables.First(variable) : nullptr;
  rows_ = variable >= 0 ? variables.Rows(variable) : 0;
  columns_ = variable >= 0 ? variables.Columns(variable) : 0;
}

int Assign(Window* window, Position p) { return Assign(window, CurrentProgram().At(p)); }

// An error inside the expression does not stop the assignment: the value is stored all the same. The
// target is looked up after the expression (and the element's indexes) are evaluated.
int AssignOther(Window* window, AssignmentForm& assignment) {
  if (assignment.shape.tooLong) {
    SetError(kErrTooLong);
    return 0;
  }
  // A statement with no usable `=` stores nothing and raises no error.
  if (!assignment.shape.isAssignment) return 0;
  // FirstSlot and Element check the layout only after this evaluation, so a slot address moved
  // during it is not used.
  const double value = assignment.expression.Evaluate(window);
  if (!assignment.shape.element) {
    if (double* slot = assignment.target.FirstSlot()) {
      *slot = value;
      return 1;
    }
    return AssignNew(assignment, value);
  }

  // The row piece is evaluated before the column piece.
  const uint32_t row = ElementIndex(assignment.index.Piece(window, 0));
  const uint32_t column = ElementIndex(assignment.index.Piece(window, 1));
  bool found = false;
  double* slot = assignment.target.Element(row, column, found);
  if (!found) return 0;  // an element assignment creates no variable
  if (!slot) {
    SetError(kErrElementRange, ElementOutsideDetail(assignment.target.Resolve(), row, column));
    return 0;
  }
  *slot = value;
  return 1;
}

// The first assignment to a name makes its variable.
int AssignNew(AssignmentForm& assignment, double value) {
  // One slot for a plain variable. On refusal GrowStore has already set the memory error.
  if (!variables.GrowStore(1, assignment.shape.name)) return 0;
  variables.First(variables.Append(assignment.shape.name, 1, 1)) = value;
  return 1;
}

// The checks run in order: variable count, size, duplicate name, then room. The first three report
// through call.Fail; the last reports through GrowStore's error. Any failure declares nothing.
void Data(Call& call) {
  if (static_cast<uint32_t>(variables.Count()) >= kDataVariableLimit) {
    call.Fail(kErrTooManyVariables, std::to_string(variables.Count()) + " variables exist");
    return;
  }
  const int32_t rows = ToInt32(call.Real(1));
  const int32_t columns = ToInt32(call.Real(2));
  const std::string_view name = call.Text(0);
  if (const uint8_t error = DataSizeError(rows, columns)) {
    call.Fail(error,
              std::string(name) + " of size " + std::to_string(rows) + std::string(kTimes) + std::to_string(columns));
    return;
  }
  const uint32_t r = static_cast<uint32_t>(rows);
  const uint32_t c = static_cast<uint32_t>(columns);
  if (variables.Find(name) >= 0) {
    call.Fail(kErrNameInUse, std::string(name));
    return;
  }
  // r * c is the slot count; for example, Data("m",3,4) reserves 12 slots, which Append sets to
  // zero.
  if (!variables.GrowStore(r * c, name)) return;
  variables.Append(name, r, c);
}

void DataInit(Call& call) {
  const std::string_view name = call.Text(0);
  const double value = call.Real(1);
  const int variable = variables.Find(name);
  // An unknown name fails; DataInit never creates a variable.
  if (variable < 0) {
    call.Fail(kErrDataInitName, std::string(name));
    return;
  }
  // Walks row 0, column i. Element's row-major arithmetic carries columns past the shape into
  // later rows, so for a 3×4 variable i runs from 0 to 11 and reaches every slot.
  const uint32_t slots = variables.Rows(variable) * variables.Columns(variable);
  for (uint32_t i = 0; i < slots; ++i) *variables.Element(variable, 0, i) = value;
}

}  // namespace rokuro
