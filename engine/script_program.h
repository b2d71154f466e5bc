// The script as the run-time keeps it: each statement read once, on first use, into everything a later
// pass needs, and the section and block lookups answered once.
//
// The text never changes once a script is loaded, so what a scanner finds at a position is found
// for good: the statement's bounds and text, its command, keyword and arguments, the block it opens,
// the assignment it makes with its expression read into steps, and the section a `call` names.
// Variable names and handlers are looked up again only while they are missing or the tables change.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "command_table.h"
#include "expression.h"
#include "statement_reader.h"
#include "variable_store.h"

namespace rokuro {

// The assignment a statement makes, when it is one.
struct AssignmentForm {
  explicit AssignmentForm(const AssignmentShape& read)
      : shape(read),
        plain(!read.tooLong && read.isAssignment && !read.element),
        expression(read.expression),
        target(std::string(read.name)),
        index(read.index) {}
  AssignmentShape shape;
  bool plain;  // an assignment to a plain variable, which fits its buffer
  Expression expression;
  VariableRef target;  // the plain variable, or the array of an element
  ArgumentForm index;  // row and column of an element
};

class ScriptProgram;

// One statement position of the text.
class StatementRecord {
 public:
  StatementRecord(std::string_view text, Position p);

  const StatementShape& Shape() const { return shape_; }
  // The statement after this one: just after its `;`.
  Position Next() const { return next_; }
  // The record of the statement after this one.
  StatementRecord& Following(ScriptProgram& program);
  // Of a `loop` or `if` statement whose block has its `{`: the record of the first statement inside
  // the block, and of the one after its `}`.
  StatementRecord& BodyFirst(ScriptProgram& program);
  StatementRecord& AfterBlock(ScriptProgram& program);
  // The handler of the statement's name in `table`, or nullptr.
  CommandHandler Handler(const CommandTable& table) {
    if (&table != table_ || table.Generation() != tableGeneration_) FindHandler(table);
    return handler_;
  }
  // What the statement is while `table` holds the commands, when that is all the dispatcher would
  // find: a command of the table (its handler is the one Handler gives), or else an assignment,
  // `loop` or `if` (no block end); always a name and a text that fits the statement buffer. kOther
  // for everything else.
  // kBlockEnd: a statement at a `}` that is no command, which does nothing.
  enum class Route : uint8_t { kOther, kCommand, kAssign, kLoop, kIf, kBlockEnd };
  Route RouteIn(const CommandTable& table) {
    if (&table != table_ || table.Generation() != tableGeneration_) FindHandler(table);
    return route_;
  }
  ArgumentForm& Arguments() {
    if (!arguments_) arguments_ = std::make_unique<ArgumentForm>(shape_.args);
    return *arguments_;
  }
  AssignmentForm& Assignment() { return assignment_ ? *assignment_ : ReadAssignment(); }
  // The block of a `loop` or `if` statement.
  const BlockBounds& Block() { return block_ ? *block_ : ReadBlock(); }
  // The section a `call` names (text argument 0): its `{` (nothing when there is none), its `}` and
  // the size of its name.
  struct CallTarget {
    std::optional<Position> open;
    Position end = 0;
    size_t nameSize = 0;
  };
  const CallTarget& CalledSection(ScriptProgram& program) {
    return calledSection_ ? *calledSection_ : FindCalledSection(program);
  }

 private:
  AssignmentForm& ReadAssignment();
  const BlockBounds& ReadBlock();
  void FindHandler(const CommandTable& table);
  const CallTarget& FindCalledSection(ScriptProgram& program);

  std::string_view text_;
  StatementShape shape_;
  Position next_;
  const CommandTable* table_ = nullptr;
  uint32_t tableGeneration_ = 0;
  CommandHandler handler_ = nullptr;
  Route route_ = Route::kOther;
  std::unique_ptr<ArgumentForm> arguments_;
  std::optional<AssignmentForm> assignment_;  // kept here: every assignment reads it
  std::optional<BlockBounds> block_;
  std::optional<CallTarget> calledSection_;
  StatementRecord* following_ = nullptr;
  StatementRecord* bodyFirst_ = nullptr;
  StatementRecord* afterBlock_ = nullptr;
};

class ScriptProgram {
 public:
  explicit ScriptProgram(std::shared_ptr<const std::string> text);

  std::string_view Text() const { return *text_; }
  const std::string* TextObject() const { return text_.get(); }
  Position End() const { return static_cast<Position>(text_->size()); }

  // The statement at p, read on first use. Every position at or past the end reads the same empty
  // statement, and so does every position before the start.
  StatementRecord& At(Position p) {
    // Slot 0 serves every position before the start, the last slot every position from the end on.
    const size_t slot = p < 0 ? 0 : p >= End() ? recordAt_.size() - 1 : static_cast<size_t>(p) + 1;
    StatementRecord* record = recordAt_[slot];
    return record ? *record : Read(p, slot);
  }
  // The `{` of the first section called `name`, or nothing.
  std::optional<Position> Section(std::string_view name);
  // The `}` matching the `{` at p.
  Position BlockEnd(Position p);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::shared_ptr<const std::string> text_;
  StatementRecord& Read(Position p, size_t slot);

  std::vector<StatementRecord*> recordAt_;  // the record of each position, null before it is read
  std::deque<StatementRecord> records_;     // never moved, so pointers to them stay good
  std::unordered_map<std::string, std::optional<Position>, Hash, std::equal_to<>> sections_;
  std::unordered_map<Position, Position> blockEnds_;
};

inline StatementRecord& StatementRecord::Following(ScriptProgram& program) {
  return following_ ? *following_ : *(following_ = &program.At(next_));
}
inline StatementRecord& StatementRecord::BodyFirst(ScriptProgram& program) {
  return bodyFirst_ ? *bodyFirst_ : *(bodyFirst_ = &program.At(Block().open + 1));
}
inline StatementRecord& StatementRecord::AfterBlock(ScriptProgram& program) {
  return afterBlock_ ? *afterBlock_ : *(afterBlock_ = &program.At(Block().end + 1));
}

// The program of the current script, made when the script was loaded. The pointer keeps it alive for
// a run even if another script is loaded meanwhile.
std::shared_ptr<ScriptProgram> CurrentProgramShared();
inline ScriptProgram& CurrentProgram() { return *CurrentProgramShared(); }

// The assignments that are not to a plain variable that exists: the variable made, the element
// stored, or the statement refused.
int AssignOther(Window* window, AssignmentForm& assignment);
int AssignNew(AssignmentForm& assignment, double value);

// Assignment of a statement: as Assign, for a statement already read.
inline int Assign(Window* window, StatementRecord& statement) {
  AssignmentForm& assignment = statement.Assignment();
  if (!assignment.plain) return AssignOther(window, assignment);
  const double value = assignment.expression.Evaluate(window);
  if (double* slot = assignment.target.FirstSlot()) {
    *slot = value;
    return 1;
  }
  return AssignNew(assignment, value);
}

}  // namespace rokuro
