// What each statement means, read as the dispatcher, the evaluator and the commands read it: a
// command of its place with the arguments its row asks for, a block with its `{` and its comparison,
// an assignment, and every name its expressions read or call.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "argument_pieces.h"
#include "check_expressions.h"
#include "check_rules.h"
#include "engine/argument_text.h"
#include "engine/array_rules.h"
#include "engine/error_number.h"
#include "engine/expression_text.h"

namespace rokuro {

namespace {

// The keywords' own arguments, described as a command's row would describe them.
constexpr CommandRow kLoopRow = {"loop", nullptr, kRunTime, {1, 1}, "n"};
constexpr ArgumentCount kOneArgument = {1, 1};
constexpr ArgumentCount kNoArguments = {0, 0};

// The places a name may be used in, as an author calls them.
std::string PlacesText(uint8_t places) {
  std::string text;
  auto add = [&](uint8_t place, std::string_view words) {
    if (!(places & place)) return;
    if (!text.empty()) text += " and ";
    text += words;
  };
  add(kRunTime, "run-time sections");
  add(kCreate, "CREATE");
  add(kDialogCreate, "a dialog box's CREATE");
  return text;
}

std::string_view PlaceText(uint8_t place) {
  return place == kCreate ? "CREATE" : place == kDialogCreate ? "a dialog box's CREATE" : "a run-time section";
}

// The `)` that closes the `(` at `open`, as the evaluator finds it; npos when it does not close.
size_t ClosingParenthesis(std::string_view text, size_t open) {
  std::string_view inside;
  size_t after = 0;
  if (CallArgumentText(text, open, inside, after) == kErrMalformed) return std::string_view::npos;
  return after - 1;
}

class StatementChecker {
 public:
  StatementChecker(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands)
      : context_(context), inventory_(inventory), commands_(commands), expressions_(context, inventory, commands) {}

  void Run() {
    for (const InventorySection& section : inventory_.sections) {
      section_ = &section;
      expressions_.InMainCreate(section.mainCreate ? &assignedInCreate_ : nullptr);
      for (const InventoryStatement& statement : section.statements) Statement(statement);
    }
  }

 private:
  void Statement(const InventoryStatement& statement) {
    const StatementShape& shape = statement.shape;
    const bool balanced = Parentheses(shape);
    expressions_.QuietParentheses(!balanced);
    switch (statement.kind) {
      case StatementKind::kEmpty:
      case StatementKind::kUncertain: break;
      case StatementKind::kCommand: Command(shape, balanced); break;
      case StatementKind::kBlock: Block(shape, balanced); break;
      case StatementKind::kKeyword: KeywordStatement(shape); break;
      case StatementKind::kKeywordInCreate:
        context_.Report(shape.at, Problem::kWrongPlace,
                        std::string(shape.name) + " cannot be used in " + std::string(PlaceText(section_->place)) +
                            "; it belongs in run-time sections");
        break;
      case StatementKind::kAssignment: Assignment(statement.assignment, shape); break;
      case StatementKind::kNothing: Nothing(shape); break;
    }
    if (section_->mainCreate && statement.kind == StatementKind::kAssignment && !statement.assignment.element) {
      assignedInCreate_.insert(statement.assignment.name);
    }
  }

  // Parentheses balance in a statement, outside quoted text; the first that does not is reported.
  bool Parentheses(const StatementShape& shape) {
    const std::string_view text = context_.Text();
    std::vector<Position> open;
    for (Position p = shape.at; p < shape.stop;) {
      const char c = text[p];
      if (c == '"') {
        p = SkipQuoted(text, p);
        continue;
      }
      if (c == '(') open.push_back(p);
      if (c == ')') {
        if (open.empty()) {
          context_.Report(p, Problem::kUnmatchedParenthesis);
          return false;
        }
        open.pop_back();
      }
      p = Step(text, p);
    }
    if (open.empty()) return true;
    context_.Report(open.front(), Problem::kUnclosedParenthesis);
    return false;
  }

  // A statement that runs on after its arguments' `)`: the `;` between two statements is missing,
  // and the arguments read are those of both.
  bool RunsOn(const StatementShape& shape, bool balanced) {
    const size_t open = shape.text.find('(');
    if (!balanced || open == std::string_view::npos) return false;
    const size_t close = ClosingParenthesis(shape.text, open);
    if (close == std::string_view::npos || close + 1 >= shape.text.size()) return false;
    const std::string_view rest = shape.text.substr(close + 1);
    context_.Report(shape.at + static_cast<Position>(close + 1), Problem::kMissingSemicolonBefore,
                    Shown(CommandName(rest)));
    return true;
  }

  void Command(const StatementShape& shape, bool balanced) {
    if (RunsOn(shape, balanced)) return;
    const CommandRow* row = commands_.Find(shape.name, section_->place);
    expressions_.Arguments(shape.name, row, shape.args, shape.at);
    if (row->kinds) Names(*row, shape);
  }

  // loop(count){ and if(condition){: the `{` right after the `)`. Text between them belongs to the
  // count or condition as the run-time reads it, so such a count or condition is not read further.
  void Block(const StatementShape& shape, bool balanced) {
    if (balanced && shape.text.find('(') != std::string_view::npos) {
      const std::string detail = std::string(shape.name) + "(...) must be followed directly by '{'";
      if (ByteAt(context_.Text(), shape.stop) != '{') {
        context_.Report(shape.stop, Problem::kNoBlock, detail);
      } else if (shape.text.back() != ')') {
        context_.Report(shape.at + static_cast<Position>(shape.text.rfind(')')) + 1, Problem::kNoBlock, detail);
        return;
      }
    }
    if (shape.keyword == Keyword::kLoop) {
      expressions_.Arguments(shape.name, &kLoopRow, shape.args, shape.at);
    } else {
      expressions_.Condition(shape.args, shape.at);
    }
  }

  void KeywordStatement(const StatementShape& shape) {
    const bool call = shape.keyword == Keyword::kCall;
    const std::vector<std::string_view> pieces = AuthorPieces(shape.args);
    const ArgumentCount count = call ? kOneArgument : kNoArguments;
    if (pieces.size() < count.least || pieces.size() > count.most) {
      const Position at = pieces.size() > count.most ? context_.At(pieces[count.most]) : shape.at;
      context_.Report(at, Problem::kArgumentCount, CountDetail(shape.name, count, pieces.size()));
    }
  }

  void Assignment(const AssignmentShape& assignment, const StatementShape& shape) {
    if (assignment.target.find_first_of("=<>!") != std::string_view::npos) {
      MisreadAssignment(assignment, shape);
      return;
    }
    expressions_.Expression(assignment.expression);
    if (!assignment.element) return;
    if (!inventory_.variables.contains(assignment.name)) {
      context_.Report(shape.at, Problem::kUndeclaredArray, Shown(assignment.name));
    }
    expressions_.ElementIndexes(assignment.name, assignment.index, shape.at);
  }

  // The assignment splits at its last `=`, so `x==1` assigns to `x=`, and `x=1` and `y=2` run
  // together assign to `x=1y`.
  void MisreadAssignment(const AssignmentShape& assignment, const StatementShape& shape) {
    const std::string_view statement = shape.text;
    // The statement holds a comparison sign, as a condition would be split.
    if (SplitCondition(statement).Found() || assignment.target.back() == '=') {
      context_.Report(shape.at, Problem::kComparisonAsStatement);
      return;
    }
    const Position first = shape.at + static_cast<Position>(assignment.target.find('='));
    if (const Position next = context_.LineStartIn(first, shape.stop); next >= 0) {
      context_.Report(next, Problem::kMissingSemicolonBefore,
                      Shown(CommandName(context_.Text().substr(next, shape.stop - next))));
      return;
    }
    context_.Report(first, Problem::kTwoAssignments);
  }

  // No command, keyword or assignment of this place: a command of another place, a value function,
  // two statements run together, or a name the run-time does not know.
  void Nothing(const StatementShape& shape) {
    const uint8_t places = commands_.Places(shape.name);
    if (places & (kRunTime | kCreate | kDialogCreate)) {
      context_.Report(shape.at, Problem::kWrongPlace,
                      Shown(shape.name) + " cannot be used in " + std::string(PlaceText(section_->place)) +
                          "; it belongs in " + PlacesText(places));
    } else if (places & kValueFunction) {
      context_.Report(shape.at, Problem::kValueFunctionAsStatement, Shown(shape.name));
    } else if (const Position next = RunTogether(shape); next >= 0) {
      context_.Report(next, Problem::kMissingSemicolonBefore,
                      Shown(CommandName(context_.Text().substr(next, shape.stop - next))));
    } else {
      context_.Report(shape.at, Problem::kUnknownCommand, Shown(shape.name) + Hint(shape.name, StatementNames()));
    }
  }

  // `end` and `call("X")` on two lines without `;` between them read as one name: the start of the
  // second line when what stands before it is a keyword or a command.
  Position RunTogether(const StatementShape& shape) {
    const Position end = shape.at + static_cast<Position>(shape.name.size());
    const Position next = context_.LineStartIn(shape.at + 1, end);
    if (next < 0) return -1;
    const std::string_view before = context_.Text().substr(shape.at, next - shape.at);
    return KeywordOf(before) != Keyword::kNone || commands_.Places(before) != 0 ? next : -1;
  }

  // What the arguments that name things say: Data declares, DataInit needs a variable.
  void Names(const CommandRow& row, const StatementShape& shape) {
    const std::string_view kinds = row.kinds;
    for (size_t n = 0; n < kinds.size(); ++n) {
      if (kinds[n] == 'V') Declaration(shape, static_cast<int>(n));
      if (kinds[n] == 'v') InitialValue(shape, static_cast<int>(n));
    }
  }

  void Declaration(const StatementShape& shape, int n) {
    const std::string_view name = TextArg(shape.args, n);
    const std::optional<double> rows = ConstantValue(ArgumentPiece(shape.args, n + 1));
    const std::optional<double> columns = ConstantValue(ArgumentPiece(shape.args, n + 2));
    if (rows && columns) {
      if (const uint8_t error = DataSizeError(ToInt32(*rows), ToInt32(*columns))) {
        context_.Report(shape.at, Problem::kOutOfRange,
                        Shown(shape.name) + " declares 1 to 65535 elements, not " + std::to_string(ToInt32(*rows)) +
                            " x " + std::to_string(ToInt32(*columns)) + " (error " + std::to_string(error) + ")");
      }
    }
    if (name.empty() || !section_->mainCreate) return;
    // Data refuses a name that any variable has, declared or assigned before it.
    if (!assignedInCreate_.insert(name).second) context_.Report(shape.at, Problem::kDuplicateData, Shown(name));
  }

  void InitialValue(const StatementShape& shape, int n) {
    const std::string_view name = TextArg(shape.args, n);
    if (name.empty() || !inventory_.namesKnown) return;
    if (!inventory_.variables.contains(name)) {
      context_.Report(shape.at, Problem::kDataInitUndefined, Shown(name));
    } else if (section_->mainCreate && !assignedInCreate_.contains(name)) {
      context_.Report(shape.at, Problem::kReadBeforeAssigned, Shown(name));
    }
  }

  std::string Hint(std::string_view name, std::span<const std::string_view> candidates) {
    return expressions_.Hint(name, candidates);
  }

  // The commands and keywords of the current section's place.
  std::span<const std::string_view> StatementNames() {
    std::vector<std::string_view>& names = statementNames_[section_->place];
    if (names.empty()) {
      const std::span<const std::string_view> commands = commands_.Names(section_->place);
      names.assign(commands.begin(), commands.end());
      for (const std::string_view keyword : KeywordNames()) {
        if (section_->place == kRunTime || KeywordInCreate(KeywordOf(keyword))) names.push_back(keyword);
      }
    }
    return names;
  }

  CheckContext& context_;
  const ScriptInventory& inventory_;
  const CommandIndex& commands_;
  ExpressionChecker expressions_;
  const InventorySection* section_ = nullptr;
  NameSet assignedInCreate_;  // what the main CREATE has assigned or declared so far, in text order
  std::unordered_map<uint8_t, std::vector<std::string_view>> statementNames_;
};

}  // namespace

void CheckStatements(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands) {
  StatementChecker(context, inventory, commands).Run();
}

}  // namespace rokuro
