// Statements read once and the lookups answered once, for the one script text of a run.
#include "script_program.h"

#include "argument_text.h"
#include "engine_state.h"

namespace rokuro {

StatementRecord::StatementRecord(std::string_view text, Position p)
    : text_(text), shape_(ReadStatement(text, p)), next_(NextStatement(text, p)) {}

AssignmentForm& StatementRecord::Assignment() {
  if (!assignment_) assignment_ = std::make_unique<AssignmentForm>(ReadAssignment(text_, shape_.at));
  return *assignment_;
}

const BlockBounds& StatementRecord::Block() {
  if (!block_) block_ = BlockOf(text_, shape_.at);
  return *block_;
}

std::optional<Position> StatementRecord::CalledSection(ScriptProgram& program) {
  if (!calledSection_) calledSection_ = program.Section(TextArg(shape_.args, 0));
  return *calledSection_;
}

ScriptProgram::ScriptProgram(std::shared_ptr<const std::string> text)
    : text_(text ? std::move(text) : std::make_shared<const std::string>()), recordAt_(text_->size() + 2, 0) {}

StatementRecord& ScriptProgram::At(Position p) {
  // Slot 0 serves every position before the start, the last slot every position from the end on.
  const size_t slot = p < 0 ? 0 : p >= End() ? text_->size() + 1 : static_cast<size_t>(p) + 1;
  int32_t& number = recordAt_[slot];
  if (number == 0) {
    records_.emplace_back(Text(), p < 0 ? -1 : p >= End() ? End() : p);
    number = static_cast<int32_t>(records_.size());
  }
  return records_[number - 1];
}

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

std::shared_ptr<ScriptProgram> CurrentProgramShared() {
  // Made anew whenever the script text is not the one the program was read from.
  if (!engine.program || engine.program->TextObject() != engine.script.Shared().get() || !engine.script.Shared()) {
    engine.program = std::make_shared<ScriptProgram>(engine.script.Shared());
  }
  return engine.program;
}

}  // namespace rokuro
