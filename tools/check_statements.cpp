// What each statement means, read as the dispatcher, the evaluator and the commands read it: a
// command of its place with the arguments its row asks for, a block with its `{` and its comparison,
// an assignment, and every name its expressions read or call.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "argument_pieces.h"
#include "check_rules.h"
#include "engine/argument_text.h"
#include "engine/error_number.h"
#include "engine/limits.h"
#include "engine/system_variable_names.h"
#include "nearest_name.h"

namespace rokuro {

namespace {

constexpr std::string_view kRunTimeKeywords[] = {"loop", "if", "call", "return", "end"};
constexpr std::string_view kCreateKeywords[] = {"loop", "if"};

constexpr size_t kTokenCapacity = kTokenSize - 1;  // the evaluator's token buffer ends with a NUL

// The counts of the keywords' own arguments.
constexpr ArgumentCount kOneArgument = {1, 1};
constexpr ArgumentCount kNoArguments = {0, 0};

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

// As the evaluator reads a token: a decimal number from its start (blanks, digits, a fraction; the
// exponent cannot make a number of 0 anything else) that is not 0. Anything else is a name.
bool ReadsAsNumber(std::string_view token) {
  size_t i = token.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos) return false;
  bool nonZero = false;
  auto digits = [&] {
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) nonZero |= token[i] != '0';
  };
  digits();
  if (i < token.size() && token[i] == '.') {
    ++i;
    digits();
  }
  return nonZero;
}


// The comparison of a condition as the run-time finds it: the first place where ==, !=, >=, <=, > or
// < stands, quotes and parentheses not looked at.
struct Comparison {
  size_t at = std::string_view::npos;
  size_t width = 0;
};
Comparison FindComparison(std::string_view condition) {
  for (size_t at = 0; at < condition.size(); ++at) {
    const char a = condition[at];
    const char b = at + 1 < condition.size() ? condition[at + 1] : 0;
    if (b == '=' && (a == '=' || a == '!' || a == '>' || a == '<')) return {at, 2};
    if (a == '>' || a == '<') return {at, 1};
  }
  return {};
}

// True when the byte at `at` stands inside quoted text or inside parentheses.
bool Enclosed(std::string_view text, size_t at) {
  int depth = 0;
  for (size_t i = 0; i < at; ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos || close >= at) return true;
      i = close;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return depth > 0;
}

std::string Arguments(size_t n) { return n == 1 ? "1 argument" : std::to_string(n) + " arguments"; }

// "Box takes 6 arguments, not 3"
std::string CountDetail(std::string_view name, ArgumentCount count, size_t given) {
  std::string wanted;
  if (count.least == count.most) {
    wanted = count.least == 0 ? "no arguments" : Arguments(count.least);
  } else if (count.most == kAnyArgumentCount) {
    wanted = "at least " + Arguments(count.least);
  } else {
    wanted = std::to_string(count.least) + " to " + Arguments(count.most);
  }
  return Shown(name) + " takes " + wanted + ", not " + std::to_string(given);
}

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

class StatementChecker {
 public:
  StatementChecker(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands)
      : context_(context), inventory_(inventory), commands_(commands) {}

  void Run() {
    for (const InventorySection& section : inventory_.sections) {
      section_ = &section;
      for (const InventoryStatement& statement : section.statements) Statement(statement);
    }
  }

 private:
  void Statement(const InventoryStatement& statement) {
    const StatementShape& shape = statement.shape;
    const bool balanced = Parentheses(shape);
    switch (statement.kind) {
      case StatementKind::kEmpty:
      case StatementKind::kUncertain: break;
      case StatementKind::kCommand: Command(shape); break;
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
    const bool namesSomething = statement.kind != StatementKind::kAssignment && statement.kind != StatementKind::kBlock;
    if (namesSomething && shape.name == "Data") Data(shape);
    if (namesSomething && shape.name == "DataInit") DataInit(shape);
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

  void Command(const StatementShape& shape) {
    const CommandRow* row = commands_.Find(shape.name, section_->place);
    CountArguments(shape.at, shape.name, shape.args, row->arguments);
    ArgumentsOf(shape.args);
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
      CountArguments(shape.at, shape.name, shape.args, kOneArgument);
      ArgumentsOf(shape.args);
    } else {
      Condition(shape);
    }
  }

  void Condition(const StatementShape& shape) {
    const std::string_view condition = shape.args;
    const Comparison comparison = FindComparison(condition);
    if (comparison.width == 0) {
      const bool equals = condition.find('=') != std::string_view::npos;
      context_.Report(shape.at, Problem::kNoComparison,
                      equals ? "'=' alone does not compare, write '=='" : "write one of == != < > <= >=");
      return;
    }
    const Position at = context_.At(condition) + static_cast<Position>(comparison.at);
    if (Enclosed(condition, comparison.at)) {
      context_.Report(at, Problem::kComparisonEnclosed);
      return;
    }
    Expression(condition.substr(0, comparison.at));
    Expression(condition.substr(comparison.at + comparison.width));
  }

  void KeywordStatement(const StatementShape& shape) {
    CountArguments(shape.at, shape.name, shape.args, shape.keyword == Keyword::kCall ? kOneArgument : kNoArguments);
  }

  void Assignment(const AssignmentShape& assignment, const StatementShape& shape) {
    Expression(assignment.expression);
    if (!assignment.element) return;
    if (!inventory_.variables.contains(assignment.name)) {
      context_.Report(shape.at, Problem::kUndeclaredArray, Shown(assignment.name));
    }
    ArgumentsOf(assignment.index);
  }

  // No command, keyword or assignment of this place: a command of another place, a value function,
  // or a name the run-time does not know.
  void Nothing(const StatementShape& shape) {
    const uint8_t places = commands_.Places(shape.name);
    if (places & (kRunTime | kCreate | kDialogCreate)) {
      context_.Report(shape.at, Problem::kWrongPlace,
                      Shown(shape.name) + " cannot be used in " + std::string(PlaceText(section_->place)) +
                          "; it belongs in " + PlacesText(places));
    } else if (places & kValueFunction) {
      context_.Report(shape.at, Problem::kValueFunctionAsStatement, Shown(shape.name));
    } else {
      context_.Report(shape.at, Problem::kUnknownCommand, Shown(shape.name) + Hint(shape.name, StatementNames()));
    }
  }

  void Data(const StatementShape& shape) {
    const std::string_view name = TextArg(shape.args, 0);
    if (name.empty() || !section_->mainCreate) return;
    // Data refuses a name that any variable has, declared or assigned before it.
    if (!assignedInCreate_.insert(name).second) context_.Report(shape.at, Problem::kDuplicateData, Shown(name));
  }

  void DataInit(const StatementShape& shape) {
    const std::string_view name = TextArg(shape.args, 0);
    if (name.empty()) return;
    if (!inventory_.variables.contains(name)) {
      context_.Report(shape.at, Problem::kDataInitUndefined, Shown(name));
    } else if (section_->mainCreate && !assignedInCreate_.contains(name)) {
      context_.Report(shape.at, Problem::kReadBeforeAssigned, Shown(name));
    }
  }

  void CountArguments(Position at, std::string_view name, std::string_view args, ArgumentCount count) {
    if (!count.Known()) return;
    const std::vector<std::string_view> pieces = AuthorPieces(args);
    const size_t given = pieces.size();
    if (given < count.least) {
      context_.Report(at, Problem::kArgumentCount, CountDetail(name, count, given));
    } else if (count.most != kAnyArgumentCount && given > count.most) {
      context_.Report(context_.At(pieces[count.most]), Problem::kArgumentCount, CountDetail(name, count, given));
    }
  }

  // The arguments of a command, value function or element: each piece that is no quoted text is
  // read as an expression, and quoted text must not move the pieces after it.
  void ArgumentsOf(std::string_view args) {
    if (args.empty()) return;
    if (const std::optional<size_t> quote = QuoteThatMovesArguments(args)) {
      context_.Report(context_.At(args) + static_cast<Position>(*quote), Problem::kQuoteMovesArguments);
    }
    for (const std::string_view piece : AuthorPieces(args)) {
      if (!piece.empty() && piece.front() != '"') Expression(piece);
    }
  }

  // The evaluator's scan: operators and the end close a token, `(` and `)` only change the depth (so
  // a token goes on after them), and a byte followed by `(` ends a name that is called or indexed,
  // whose argument text runs to the matching `)`; the call then reads as the token `1`. Reading ends
  // where the evaluator's would: a token or the operand list too long, an argument text that does
  // not close (its parenthesis is reported with the statement).
  void Expression(std::string_view expression) {
    std::string token;
    Position tokenAt = -1;
    int operands = 0;
    for (size_t p = 0;;) {
      const char c = p < expression.size() ? expression[p] : 0;
      if (IsOperator(c) || c == 0) {
        Token(token, tokenAt);
        if (c == 0 || ++operands >= kOperandListSize) return;
        token.clear();
        tokenAt = -1;
        ++p;
      } else if (c == '(') {
        ++p;
      } else if (p + 1 < expression.size() && expression[p + 1] == '(') {
        if (token.size() == kTokenCapacity) return;
        if (tokenAt < 0) tokenAt = context_.At(expression) + static_cast<Position>(p);
        token += c;
        std::string_view argument;
        size_t after = 0;
        if (CallArgumentText(expression, p + 1, argument, after) == kErrMalformed) return;
        Call(token, tokenAt, argument);
        if (++operands >= kOperandListSize) return;
        token.assign(1, '1');
        tokenAt = -1;
        p = after;
      } else if (c == ')') {
        ++p;
      } else {
        if (token.size() == kTokenCapacity) return;
        if (tokenAt < 0) tokenAt = context_.At(expression) + static_cast<Position>(p);
        token += c;
        ++p;
      }
    }
  }

  // A token is a system variable, the number 0, a number, or a variable's name.
  void Token(const std::string& token, Position at) {
    if (token.empty() || token == "0" || SystemVariableNamed(token) != SystemVariable::kNone) return;
    if (ReadsAsNumber(token)) return;
    Read(token, at);
  }

  // name(argument): an element of a variable of that name, else a value function.
  void Call(const std::string& name, Position at, std::string_view argument) {
    if (inventory_.variables.contains(name) || commands_.Empty()) {
      ArgumentsOf(argument);
      return;
    }
    if (const CommandRow* row = commands_.Find(name, kValueFunction)) {
      CountArguments(at, name, argument, row->arguments);
    } else if (commands_.Places(name) != 0) {
      context_.Report(at, Problem::kUnknownFunction, Shown(name) + " is a command, which gives no value");
    } else {
      context_.Report(at, Problem::kUnknownFunction, Shown(name) + Hint(name, commands_.Names(kValueFunction)));
    }
    ArgumentsOf(argument);
  }

  // Names the host stands in for count as assigned: controls (a text argument naming one is its
  // text) and FILE_NAME.
  bool Defined(std::string_view name) const {
    return inventory_.variables.contains(name) || inventory_.controls.contains(name) || name == "FILE_NAME";
  }

  // A variable read: nothing assigns it, or CREATE reads it before anything can have.
  void Read(const std::string& name, Position at) {
    if (!Defined(name)) {
      if (unassignedReported_.insert(name).second) context_.Report(at, Problem::kUndefinedVariable, Shown(name));
      return;
    }
    if (section_->mainCreate && inventory_.variables.contains(name) && !assignedInCreate_.contains(name) &&
        earlyReported_.insert(name).second) {
      context_.Report(at, Problem::kReadBeforeAssigned, Shown(name));
    }
  }

  // " (did you mean Box?)", or nothing when no known name is near. Each name is looked up once.
  std::string Hint(std::string_view name, std::span<const std::string_view> candidates) {
    const auto [cached, added] = hints_.try_emplace(std::string(name));
    if (added) {
      const std::string_view nearest = NearestName(name, candidates);
      if (!nearest.empty()) cached->second = " (did you mean " + std::string(nearest) + "?)";
    }
    return cached->second;
  }

  // The commands and keywords of the current section's place.
  std::span<const std::string_view> StatementNames() {
    std::vector<std::string_view>& names = statementNames_[section_->place];
    if (names.empty()) {
      const std::span<const std::string_view> commands = commands_.Names(section_->place);
      names.assign(commands.begin(), commands.end());
      if (section_->place == kRunTime) {
        names.insert(names.end(), std::begin(kRunTimeKeywords), std::end(kRunTimeKeywords));
      } else {
        names.insert(names.end(), std::begin(kCreateKeywords), std::end(kCreateKeywords));
      }
    }
    return names;
  }

  CheckContext& context_;
  const ScriptInventory& inventory_;
  const CommandIndex& commands_;
  const InventorySection* section_ = nullptr;
  NameSet assignedInCreate_;  // what the main CREATE has assigned or declared so far, in text order
  std::unordered_set<std::string> unassignedReported_, earlyReported_;
  std::unordered_map<std::string, std::string> hints_;
  std::unordered_map<uint8_t, std::vector<std::string_view>> statementNames_;
};

}  // namespace

void CheckStatements(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands) {
  StatementChecker(context, inventory, commands).Run();
}

}  // namespace rokuro
