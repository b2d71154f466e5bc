// Statements read once and the lookups answered once, for the one script text of a run.
#include "script_program.h"

#include "argument_text.h"
#include "engine_state.h"

namespace rokuro {

// The shape and the next position are read now; everything else is read on first use.
StatementRecord::StatementRecord(std::string_view text, Position p)
    : text_(text), shape_(ReadStatement(text, p)), next_(NextStatement(text, p)) {}

// Qualified to reach the free reader, not this member.
AssignmentForm& StatementRecord::ReadAssignment() {
  return assignment_.emplace(rokuro::ReadAssignment(text_, shape_.at));
}

// Stores the table and its generation so Handler and RouteIn read again only when either changes;
// a found handler outranks a block end or keyword.
void StatementRecord::FindHandler(const CommandTable& table) {
  table_ = &table;
  tableGeneration_ = table.Generation();
  handler_ = table.Find(shape_.name, kStatement);
  route_ = Route::kOther;
  if (shape_.tooLong || shape_.name.empty()) return;
  if (handler_) {
    route_ = Route::kCommand;
    return;
  }
  if (shape_.blockEnd) {
    route_ = Route::kBlockEnd;
    return;
  }
  switch (shape_.keyword) {
    case Keyword::kNone: route_ = Route::kAssign; break;
    case Keyword::kLoop: route_ = Route::kLoop; break;
    case Keyword::kIf: route_ = Route::kIf; break;
    default: break;
  }
}

const BlockBounds& StatementRecord::ReadBlock() {
  block_ = BlockOf(text_, shape_.at);
  return *block_;
}

const StatementRecord::CallTarget& StatementRecord::FindCalledSection(ScriptProgram& program) {
  CallTarget target;
  const std::string_view name = TextArg(shape_.args, 0);
  target.open = program.Section(name);
  if (target.open) target.end = program.BlockEnd(*target.open);
  target.nameSize = name.size();
  calledSection_ = target;
  return *calledSection_;
}

// A null text becomes empty. There are two more slots than the text has bytes: for 10 bytes, slot
// 0 is before the start, position 3 is in slot 4, and slot 11 is from position 10 on.
ScriptProgram::ScriptProgram(std::shared_ptr<const std::string> text)
    : text_(text ? std::move(text) : std::make_shared<const std::string>()), recordAt_(text_->size() + 2, nullptr) {}

StatementRecord& ScriptProgram::Read(Position p, size_t slot) {
  // Clamped so every position sharing an edge slot reads the same statement, at -1 or at End().
  records_.emplace_back(Text(), p < 0 ? -1 : p >= End() ? End() : p);
  recordAt_[slot] = &records_.back();
  return records_.back();
}

// A missing name is cached as nothing too, so the text is scanned once per name.
std::optional<Position> ScriptProgram::Section(std::string_view name) {
  const auto found = sections_.find(name);
  if (found != sections_.end()) return found->second;
  const std::optional<Position> section = FindSection(Text(), name);
  sections_.emplace(std::string(name), section);
  return section;
}

Position ScriptProgram::BlockEnd(Position p) {
  const auto found = blockEnds_.find(p);
  if (found != blockEnds_.end()) return found->second;
  const Position end = FindBlockEnd(Text(), p);
  blockEnds_.emplace(p, end);
  return end;
}

// Compares the text object itself, so loading a new script, even with equal bytes, makes a new
// program.
std::shared_ptr<ScriptProgram> CurrentProgramShared() {
  // Made anew whenever the script text is not the one the program was read from.
  if (!engine.program || engine.program->TextObject() != engine.script.Shared().get() || !engine.script.Shared()) {
    engine.program = std::make_shared<ScriptProgram>(engine.script.Shared());
  }
  return engine.program;
}

}  // namespace rokuro
