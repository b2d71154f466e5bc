// Blocks: entry 0 of the stack is the section body; loops, `if` blocks and calls push more. A block
// ends when the statement scan reaches its closing `}`; a loop block then starts its next turn.
#include "executor.h"

#include <string>

#include "arguments.h"
#include "dispatcher.h"
#include "engine_state.h"
#include "error_number.h"
#include "evaluator.h"
#include "limits.h"
#include "texts.h"

namespace rokuro {

namespace {

struct Block {
  Position bodyStart;  // first byte after the `{`: where a turn starts
  Position blockEnd;   // the closing `}`
  Position resume;     // where to go on when the block is left
  int32_t count;       // turns still to run, the current one included
};

struct OpenCall {
  int block;                 // the block that holds the called section's body
  std::string_view section;  // its name, for failure reports
};

struct Run {
  Window* window;
  Block blocks[kBlockStackSize];
  int top = -1;
  OpenCall calls[kBlockStackSize];
  int openCalls = 0;
  Statement statement;
  std::string_view section;  // the section the run started with

  bool Push(Position bodyStart, Position blockEnd, Position resume, int32_t count) {
    if (top + 1 == kBlockStackSize) {
      SetError(kErrBlockDepth);
      return false;
    }
    blocks[++top] = {bodyStart, blockEnd, resume, count};
    return true;
  }
  // Pushes the block of the `loop` or `if` statement at p. A statement without `{` is refused.
  bool PushBlockOf(Position p, int32_t count) {
    const Position open = FindBlockStart(p);
    if (open >= engine.script.End()) {
      SetError(kErrMalformed);
      return false;
    }
    const Position end = FindBlockEnd(open);
    return Push(open + 1, end, end + 1, count);
  }
  std::string_view CurrentSection() const { return openCalls ? calls[openCalls - 1].section : section; }
};

// The name of the section whose `{` is at p: the bytes back to the previous `}` or the text start.
std::string_view SectionNameBefore(Position p) {
  const std::string_view text = engine.script.View();
  const size_t brace = text.rfind('}', p > 0 ? p - 1 : 0);
  const size_t start = brace == std::string_view::npos || p == 0 ? 0 : brace + 1;
  return text.substr(start, p - start);
}

Position Execute(Run& run, Position p) {
  run.Push(p + 1, FindBlockEnd(p), FindBlockEnd(p) + 1, 1);
  if (ErrorPending()) return p;  // no statement runs while an earlier failure is pending
  Position current = p + 1;
  auto failed = [&] {
    if (!ErrorPending()) return false;
    engine.host->StatementFailed(engine.errorNumber, run.CurrentSection(), run.statement.text.View());
    return true;
  };

  while (true) {
    if (engine.statementBudget >= 0) {
      if (engine.statementBudget == 0) return current;
      --engine.statementBudget;
    }
    if (run.blocks[run.top].count <= 0) {
      current = run.blocks[run.top].resume;
      --run.top;
    }
    const DispatchCode code = Dispatch(run.window, current, run.statement);
    if (failed()) return current;

    switch (code) {
      case kDone: {
        current = NextStatement(current);
        Block& block = run.blocks[run.top];
        if (current < block.blockEnd) break;
        if (block.count > 1) {
          --block.count;
          current = block.bodyStart;
          break;
        }
        if (run.openCalls && run.calls[run.openCalls - 1].block == run.top) --run.openCalls;
        current = block.resume;
        if (--run.top < 0) return current;  // the section has finished
        break;
      }
      case kLoop: {
        int32_t count = 0;
        IntArgs(run.window, run.statement.args, 0, 0, &count);
        if (failed()) return current;
        if (!run.PushBlockOf(current, count)) {
          failed();
          return current;
        }
        current = run.blocks[run.top].bodyStart;
        break;
      }
      case kIf: {
        const int holds = EvaluateCondition(run.window, run.statement.args);
        if (failed()) return current;
        if (holds) {
          if (!run.PushBlockOf(current, 1)) {
            failed();
            return current;
          }
          current = run.blocks[run.top].bodyStart;
        } else {
          const Position open = FindBlockStart(current);
          if (open >= engine.script.End()) {
            SetError(kErrMalformed);
            failed();
            return current;
          }
          current = FindBlockEnd(open) + 1;
        }
        break;
      }
      case kCall: {
        const std::string_view name = TextArg(run.statement.args, 0);
        const Position section = FindSection(name);
        if (failed()) return current;
        if (!run.Push(section + 1, FindBlockEnd(section), NextStatement(current), 1)) {
          failed();
          return current;
        }
        run.calls[run.openCalls++] = {run.top, engine.script.View().substr(section - name.size(), name.size())};
        current = section + 1;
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
        CloseGuards& guards = engine.guards;
        if (guards.main && !guards.dialog) guards.main = false;
        if (guards.dialog) guards.dialog = false;
        engine.host->PostCloseRequest(run.window);
        return current;
      }
    }
  }
}

Position ExecuteNamed(Window* window, Position p, std::string_view name) {
  Run run;
  run.window = window;
  run.section = name;
  return Execute(run, p);
}

void RunSectionAs(Window* window, std::string_view name, std::string_view event, TimerId timer, bool& closeGuard) {
  const Position p = FindSection(name);
  if (engine.errorNumber == kErrSectionNotFound) {
    if (event == "CLOSE") closeGuard = false;
    SetError(kNoError);
    return;
  }
  engine.host->SectionStarted(name);
  ExecuteNamed(window, p, name);
  if (!ErrorPending()) return;
  engine.host->StopTimer(window, timer);
  engine.host->CloseOpenFile();
  engine.host->ShowMessage(window, texts::kProgramError, texts::kErrorCaption, MessageIcon::kNone);
  closeGuard = false;
  engine.host->PostCloseRequest(window);
}

}  // namespace

Position ExecuteSection(Window* window, Position p) { return ExecuteNamed(window, p, SectionNameBefore(p)); }

void RunSection(Window* window, std::string_view name) {
  RunSectionAs(window, name, name, kMainTimer, engine.guards.main);
}

void RunDialogSection(Window* window, std::string_view dialogName, std::string_view event) {
  std::string name;
  name.reserve(dialogName.size() + event.size());
  name.append(dialogName).append(event);
  RunSectionAs(window, name, event, kDialogTimer, engine.guards.dialog);
}

}  // namespace rokuro
