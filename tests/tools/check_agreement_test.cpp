// Check and the run-time read the same statements: a statement check calls too long is one the
// run-time refuses with error 8, a `call` check calls missing is one whose section the run-time does
// not find (or finds only inside quoted text or a body), a statement check calls no command of its
// place is one the run-time refuses with error 6, and every statement the run-time runs is one check
// has read. Compared on the golden corpus's generated scripts, with the corpus's commands as rows.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "engine/argument_text.h"
#include "engine/command_table.h"
#include "engine/dispatcher.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/executor.h"
#include "engine/limits.h"
#include "engine/script_program.h"
#include "engine/statement_reader.h"
#include "engine/variable_store.h"
#include "tests/engine/golden/golden_script.h"
#include "tools/check.h"

namespace rokuro {
namespace {

int commandsRun = 0;
void Counted(Call&) { ++commandsRun; }

// The golden corpus's commands, each only counting that it ran.
const CommandRow kCommands[] = {
    {"Rec", Counted, kRunTime},         {"Int", Counted, kRunTime},
    {"Real", Counted, kRunTime},        {"Txt", Counted, kRunTime},
    {"Res", Counted, kRunTime},         {"Fail", Counted, kRunTime | kValueFunction},
    {"Twice", Counted, kValueFunction}, {"Seven", Counted, kRunTime | kValueFunction},
    {"Nest", Counted, kRunTime},        {"NestDlg", Counted, kRunTime},
};

std::set<Position> dispatched;
void Observe(Position p) { dispatched.insert(p); }

// Filled into every slot before a statement is tried; no assignment can store it, as every stored
// value is a single-precision value.
constexpr uint64_t kUntouched = 0x7ff4dead12345678ull;

class Agreement {
 public:
  explicit Agreement(const std::string& text) : text_(text), script_(Compact(text)), outline_(ReadOutline(text)) {
    QuietHost* host = &quiet_;
    ResetEngine(text, host);
    ClearCommandTables();
    RegisterEngineCommands();
    RegisterCommands(kCommands);
    for (const Finding& finding : Check(script_, RegisteredRows())) found_[{finding.at, finding.problem}] = true;
    for (const ScriptSection& section : outline_.sections) {
      braces_.insert(section.brace);
      VisitStatements(text_, section.brace, [&](const StatementShape& statement) {
        if (statement.at < End()) walked_.emplace(statement.at, section);
      });
    }
  }

  // A quote left open is closed at its line's end by check, where the run-time reads on: where such
  // a statement ends is a guess, and check says so instead.
  static bool Suitable(const std::string& text) {
    for (const QuotedText& quote : Compact(text).quotes) {
      if (!quote.closed) return false;
    }
    return true;
  }

  void ExpectStatementsAgree() {
    if (variables.SlotCount() > 4096) return;  // every statement is tried with every slot marked
    for (const auto& [p, section] : walked_) {
      const Position own = Own(p);
      const size_t copied = static_cast<size_t>(StatementStop(text_, p) - p);
      const bool refused = Refused(p);
      SCOPED_TRACE("statement at " + std::to_string(p) + " of " + text_);
      if (copied > kStatementSize - 1) {
        EXPECT_TRUE(refused);
        EXPECT_TRUE(Found(own, Problem::kStatementTooLong) || Found(own, Problem::kAssignmentTooLong));
      } else if (p == own && IsPlainAssignment(p, section)) {
        EXPECT_EQ(refused, Found(p, Problem::kAssignmentTooLong));
      }
      if (p == own && IsRunTimeSection(section)) ExpectCommandsAgree(p, section);
      if (p == own && IsCall(p)) {
        const std::string_view name = TextArg(CurrentProgram().At(p).Shape().args, 0);
        const std::optional<Position> target = FindSection(text_, name);
        const bool runTimeFinds = target.has_value();
        EXPECT_EQ(CallFound(p), !runTimeFinds || !braces_.contains(*target)) << name;
      }
    }
    // Each statement-too-long finding stands for a copy the run-time makes.
    for (const auto& [key, present] : found_) {
      if (key.second != Problem::kStatementTooLong) continue;
      bool copied = false;
      for (const auto& [p, section] : walked_) {
        copied |= At(Own(p)) == key.first && StatementStop(text_, p) - p > kStatementSize - 1;
      }
      EXPECT_TRUE(copied) << key.first.column << " of " << text_;
    }
    if (!FindSection(text_, "CREATE")) {
      EXPECT_TRUE(Found(0, Problem::kNoCreateSection, true));
    }
  }

  // Runs every section; each statement the executor dispatches is one check has read, and a run
  // that fails on a missing section or an overlong statement fails where check says so.
  void ExpectRunsAgree() {
    if (!CallsFindSections()) return;  // a call into quoted text runs text that is no statement of check's
    for (const ScriptSection& section : outline_.sections) {
      engine.errorNumber = 0;
      dispatched.clear();
      engine.dispatchObserver = Observe;
      const Position stop = ExecuteSection(nullptr, section.brace);
      engine.dispatchObserver = nullptr;
      SCOPED_TRACE("section at " + std::to_string(section.brace) + " of " + text_);
      for (const Position p : dispatched) {
        if (p < End()) {
          EXPECT_TRUE(walked_.contains(p)) << "run-time statement at " << p << " unread by check";
        }
      }
      if (engine.errorNumber == kErrSectionNotFound) {
        EXPECT_TRUE(CallFound(Own(stop)));
      }
      if (engine.errorNumber == kErrTooLong && StatementStop(text_, stop) - stop > kStatementSize - 1) {
        EXPECT_TRUE(Found(Own(stop), Problem::kStatementTooLong) || Found(Own(stop), Problem::kAssignmentTooLong));
      }
    }
  }

 private:
  Position End() const { return static_cast<Position>(text_.size()); }
  // Past the `}` bytes a copy after an inner block starts with.
  Position Own(Position p) const {
    while (p < End() && text_[p] == '}') ++p;
    return p;
  }
  SourcePosition At(Position offset) const {
    return script_.positions[std::min<size_t>(offset, script_.positions.size() - 1)];
  }
  bool Found(Position offset, Problem problem, bool anywhere = false) const {
    return found_.contains({anywhere ? SourcePosition{} : At(offset), problem});
  }

  // A call check says finds no section: one of a missing section, or one written without quotes.
  bool CallFound(Position p) const {
    return Found(p, Problem::kMissingSection) || Found(p + 5, Problem::kCallNotQuoted);
  }

  // A section that runs with the run-time's commands: neither the main window's nor a dialog's CREATE.
  static bool IsRunTimeSection(const ScriptSection& section) { return !section.name.ends_with("CREATE"); }

  // A statement check calls no command (unknown, a value function, or one of another place) is one
  // the dispatcher refuses with error 6 without running anything. The other way round for a statement
  // with no `=` and no `}` that ends with `;`, so that nothing else about it is in question.
  void ExpectCommandsAgree(Position p, const ScriptSection& section) {
    const StatementShape& shape = CurrentProgram().At(p).Shape();
    if (shape.tooLong || shape.blockEnd) return;
    const bool noCommand = Found(p, Problem::kUnknownCommand) || Found(p, Problem::kValueFunctionAsStatement) ||
                           Found(p, Problem::kWrongPlace);
    const std::string_view whole = std::string_view(text_).substr(p, shape.stop - p);
    const bool plain = ByteAt(text_, shape.stop) == ';' && shape.stop <= section.end &&
                       whole.find_first_of("=}") == std::string_view::npos;
    if (noCommand) {
      EXPECT_TRUE(Refused(p, kErrBadStatement)) << "check calls this no command: " << whole;
    } else if (plain && Refused(p, kErrBadStatement)) {
      ADD_FAILURE() << "the run-time refuses as no command what check accepts: " << whole;
    }
  }

  // The run-time's dispatcher refuses the statement with `error`, and nothing ran or was stored.
  bool Refused(Position p, uint8_t error = kErrTooLong) {
    const int count = variables.Count();
    for (int v = 0; v < count; ++v) {
      for (uint32_t i = 0; i < variables.Rows(v) * variables.Columns(v); ++i) {
        *variables.Element(v, 0, i) = std::bit_cast<double>(kUntouched);
      }
    }
    engine.errorNumber = 0;
    commandsRun = 0;
    Dispatch(nullptr, CurrentProgram().At(p), {&runCommands, false});
    bool untouched = count == variables.Count() && commandsRun == 0;
    for (int v = 0; v < variables.Count() && untouched; ++v) {
      for (uint32_t i = 0; i < variables.Rows(v) * variables.Columns(v); ++i) {
        untouched &= std::bit_cast<uint64_t>(*variables.Element(v, 0, i)) == kUntouched;
      }
    }
    return engine.errorNumber == error && untouched;
  }

  // An assignment to a plain variable, as the author writes it: a `=`, a `;` at its end, inside its
  // section, no parenthesis or quoted text, and no command of that name. Such an assignment stores
  // its value whenever it fits, so the run-time refuses it exactly when it is too long.
  bool IsPlainAssignment(Position p, const ScriptSection& section) {
    StatementRecord& statement = CurrentProgram().At(p);
    const StatementShape& shape = statement.Shape();
    if (shape.blockEnd || shape.keyword != Keyword::kNone || statement.Handler(runCommands)) return false;
    if (ByteAt(text_, shape.stop) != ';' || shape.stop > section.end) return false;
    const std::string_view whole = std::string_view(text_).substr(p, shape.stop - p);
    return whole.find('=') != std::string_view::npos && whole.find_first_of("()\"") == std::string_view::npos;
  }

  bool IsCall(Position p) {
    StatementRecord& statement = CurrentProgram().At(p);
    return !statement.Shape().tooLong && statement.Shape().keyword == Keyword::kCall && !statement.Handler(runCommands);
  }
  bool CallsFindSections() {
    for (const auto& [p, section] : walked_) {
      if (CurrentProgram().At(p).Shape().keyword != Keyword::kCall) continue;
      const std::optional<Position> target = FindSection(text_, TextArg(CurrentProgram().At(p).Shape().args, 0));
      if (target && !braces_.contains(*target)) return false;
    }
    return true;
  }

  std::string text_;
  CompactScript script_;
  ScriptOutline outline_;
  std::set<Position> braces_;
  std::map<Position, ScriptSection> walked_;  // each statement check reads, with its section
  std::map<std::pair<SourcePosition, Problem>, bool> found_;
  QuietHost quiet_;
};

TEST(CheckAgreesWithTheRunTime, OnGeneratedScripts) {
  int compared = 0;
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    const std::string text = Compact(golden::GoldenScript(seed)).text;  // the run-time form
    if (!Agreement::Suitable(text)) continue;
    ++compared;
    Agreement agreement(text);
    agreement.ExpectStatementsAgree();
    agreement.ExpectRunsAgree();
    if (HasFailure()) break;
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace rokuro
