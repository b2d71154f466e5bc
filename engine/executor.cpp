// Blocks: entry 0 of the stack is the section body; loops, `if` blocks and calls push more. A block
// ends when the statement scan reaches its closing `}`; a loop block then starts its next turn.
//
// The CREATE pass walks the same way with three differences of its own: a pending error is reported
// before anything runs, a block statement is checked for room on the stack before its `{` is looked
// for, and the walk stops once a plain statement leaves it at or past the section's `}`.
#include "executor.h"

#include <memory>
#include <string>

#include "call.h"
#include "command_table.h"
#include "dispatcher.h"
#include "engine_state.h"
#include "error_number.h"
#include "limits.h"
#include "script_program.h"
#include "vector_state.h"

namespace rokuro {

namespace {

struct Block {
  Position bodyStart;                // first byte after the `{`: where a turn starts
  Position blockEnd;                 // the closing `}`
  Position resume;                   // where to go on when the block is left
  int32_t count;                     // turns still to run, the current one included
  StatementRecord* first = nullptr;  // the record at bodyStart, once a turn has started again
};

struct OpenCall {
  int block;                 // the block that holds the called section's body
  std::string_view section;  // its name, for failure reports
};

// Counts a run or its error report in engine.runDepth and tells the host which window it holds; the
// host frees no window while a run holds it, and hears when the run has ended.
struct WindowHold {
  explicit WindowHold(Window* w) : window(w) {
    ++engine.runDepth;
    engine.services->RunStarted(w);
  }
  ~WindowHold() {
    --engine.runDepth;
    engine.services->RunEnded(window);
  }
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;
  Window* window;
};

struct Run {
  Run(Window* w, const DispatchPlace& where, std::shared_ptr<ScriptProgram> read, std::string_view name)
      : hold(w), window(w), place(where), program(std::move(read)), section(name) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  WindowHold hold;
  Window* window;
  DispatchPlace place;
  std::shared_ptr<ScriptProgram> program;  // kept for the whole run
  std::string_view section;                // the section the run started with
  Block blocks[kBlockStackSize];
  int top = -1;
  OpenCall calls[kBlockStackSize];
  int openCalls = 0;
  StatementRecord* statement = nullptr;  // the statement last dispatched

  bool Push(Position bodyStart, Position blockEnd, Position resume, int32_t count) {
    if (top + 1 == kBlockStackSize) {
      SetError(kErrBlockDepth, std::to_string(kBlockStackSize) + " blocks are open");
      return false;
    }
    blocks[++top] = {bodyStart, blockEnd, resume, count, nullptr};
    return true;
  }
  // Pushes the block of the current `loop` or `if` statement. A statement without `{` is refused.
  bool PushBlock(int32_t count) {
    if (place.create && top + 1 == kBlockStackSize) {
      SetError(kErrBlockDepth, std::to_string(kBlockStackSize - 1) + " blocks are nested");
      return false;
    }
    const BlockBounds& block = statement->Block();
    if (block.open >= program->End()) {
      SetError(kErrMalformed, "no { follows");
      return false;
    }
    return Push(block.open + 1, block.end, block.end + 1, count);
  }
  std::string_view CurrentSection() const { return openCalls ? calls[openCalls - 1].section : section; }
  // Reports a pending failure at the statement last dispatched; false when all is well.
  bool Failed() const {
    if (!ErrorPending()) return false;
    engine.services->StatementFailed(engine.errorNumber, CurrentSection(), statement->Shape().text,
                                     statement->Shape().at);
    return true;
  }
  // Ends the run at `at` on the failure just set, reported at the statement last dispatched.
  Position StopFailed(Position at) const {
    Failed();
    return at;
  }
};

// The name of the section whose `{` is at p: the bytes back to the previous `}` or the text start.
std::string_view SectionNameBefore(std::string_view text, Position p) {
  const size_t brace = text.rfind('}', p > 0 ? p - 1 : 0);
  const size_t start = brace == std::string_view::npos || p == 0 ? 0 : brace + 1;
  return text.substr(start, p - start);
}

Position Execute(Run& run, Position p) {
  ScriptProgram& program = *run.program;
  const Position sectionEnd = program.BlockEnd(p);
  run.Push(p + 1, sectionEnd, sectionEnd + 1, 1);
  Position current = p + 1;
  if (ErrorPending()) {  // no statement runs while an earlier failure is pending
    if (!run.place.create) return p;
    run.statement = &program.At(current);
    return run.StopFailed(p);
  }
  // After a plain statement: the CREATE pass ends where its section ends.
  const bool create = run.place.create;
  auto leftCreate = [&] { return create && current >= sectionEnd; };

  StatementRecord* following = nullptr;  // the record at `current`, when it is known
  bool emptyLoop = false;                // the loop just entered has no turn to run
  while (true) {
    if (engine.statementBudget >= 0) {
      if (engine.statementBudget == 0) return current;
      --engine.statementBudget;
    }
    if (emptyLoop) {
      emptyLoop = false;
      current = run.blocks[run.top].resume;
      --run.top;
    }
    StatementRecord& statement = following ? *following : program.At(current);
    following = nullptr;
    run.statement = &statement;
    if (engine.dispatchObserver) engine.dispatchObserver(current);
    const DispatchCode code = Dispatch(run.window, statement, run.place);
    if (run.Failed()) return current;

    // Most statements are done once dispatched: tested before the jump to the others.
    if (code == kDone) {
      current = statement.Next();
      Block& block = run.blocks[run.top];
      if (current < block.blockEnd) {
        if (leftCreate()) return current;
        following = &statement.Following(program);
        continue;
      }
      if (block.count > 1) {
        --block.count;
        current = block.bodyStart;
        if (leftCreate()) return current;
        following = block.first ? block.first : (block.first = &program.At(current));
        continue;
      }
      if (run.openCalls && run.calls[run.openCalls - 1].block == run.top) --run.openCalls;
      current = block.resume;
      if (--run.top < 0) return current;  // the section has finished
      if (leftCreate()) return current;
      continue;
    }
    switch (code) {
      case kDone: break;
      case kLoop: {
        const int32_t count = ToInt32(statement.Arguments().Piece(run.window, 0));
        if (run.Failed()) return current;
        if (!run.PushBlock(count)) return run.StopFailed(current);
        current = run.blocks[run.top].bodyStart;
        emptyLoop = count <= 0;
        if (!emptyLoop) following = &statement.BodyFirst(program);
        break;
      }
      case kIf: {
        const int holds = statement.Arguments().Condition(run.window);
        if (run.Failed()) return current;
        if (holds) {
          if (!run.PushBlock(1)) return run.StopFailed(current);
          current = run.blocks[run.top].bodyStart;
          following = &statement.BodyFirst(program);
        } else {
          const BlockBounds& block = statement.Block();
          if (block.open >= program.End()) {
            SetError(kErrMalformed, "no { follows");
            return run.StopFailed(current);
          }
          current = block.end + 1;
          following = &statement.AfterBlock(program);
        }
        break;
      }
      case kCall: {
        const StatementRecord::CallTarget& called = statement.CalledSection(program);
        if (!called.open) SetError(kErrSectionNotFound, std::string(TextArg(statement.Shape().args, 0)));
        if (run.Failed()) return current;
        if (!run.Push(*called.open + 1, called.end, statement.Next(), 1)) return run.StopFailed(current);
        run.calls[run.openCalls++] = {run.top, program.Text().substr(*called.open - called.nameSize, called.nameSize)};
        current = *called.open + 1;
        break;
      }
      case kReturn: {
        if (run.openCalls == 0) return current;  // the whole run ends, also from inside loops
        const OpenCall& call = run.calls[--run.openCalls];
        current = run.blocks[call.block].resume;
        run.top = call.block - 1;
        break;
      }
      case kEnd: {
        engine.services->EndRequested(run.window);
        return current;
      }
    }
  }
}

Position ExecuteNamed(Window* window, Position p, std::string_view name, const DispatchPlace& place,
                      std::shared_ptr<ScriptProgram> program) {
  ClearUpperVectorState();
  Run run(window, place, std::move(program), name);
  return Execute(run, p);
}

void RunSectionAs(Window* window, std::string_view name, std::string_view event, RunOwner owner) {
  std::shared_ptr<ScriptProgram> program = CurrentProgramShared();
  const std::optional<Position> section = program->Section(name);
  if (!section) SetError(kErrSectionNotFound);
  // Also when an earlier failed `call` left its error pending: the event then runs nothing.
  if (engine.errorNumber == kErrSectionNotFound) {
    if (event == "CLOSE") engine.services->DropCloseGuard(owner);
    SetError(kNoError);
    return;
  }
  // Runs inside runs keep the native stack bounded: one past the limit fails as a too-deep block
  // does (the statement that caused it fails with it), and once an error is pending nothing deeper
  // runs or reports again.
  if (engine.runDepth < kRunNestingLimit) {
    engine.services->SectionStarted(name);
    ExecuteNamed(window, *section, name, {&runCommands, false}, std::move(program));
  } else if (!ErrorPending()) {
    SetError(kErrBlockDepth);
  } else {
    return;
  }
  if (!ErrorPending()) return;
  const WindowHold hold(window);  // the report's box lets events run: the window stays listed
  engine.services->StopTimer(window, owner == RunOwner::kMainWindow ? kMainTimer : kDialogTimer);
  engine.services->CloseOpenFile();
  engine.services->ShowFailure(window);
  engine.services->DropCloseGuard(owner);
  engine.services->PostCloseRequest(window);
}

}  // namespace

Position FindSection(std::string_view name) {
  ScriptProgram& program = CurrentProgram();
  if (const std::optional<Position> section = program.Section(name)) return *section;
  SetError(kErrSectionNotFound);
  return program.End();
}

Position ExecuteSection(Window* window, Position p) {
  std::shared_ptr<ScriptProgram> program = CurrentProgramShared();
  const std::string_view name = SectionNameBefore(program->Text(), p);
  return ExecuteNamed(window, p, name, {&runCommands, false}, std::move(program));
}

void RunSection(Window* window, std::string_view name) { RunSectionAs(window, name, name, RunOwner::kMainWindow); }

void RunDialogSection(Window* window, std::string_view dialogName, std::string_view event) {
  std::string name;
  name.reserve(dialogName.size() + event.size());
  name.append(dialogName).append(event);
  RunSectionAs(window, name, event, RunOwner::kDialogBox);
}

void RunCreateSection(Position p, const CommandTable& table, std::string_view sectionName) {
  ExecuteNamed(nullptr, p, sectionName, {&table, true}, CurrentProgramShared());
}

}  // namespace rokuro
