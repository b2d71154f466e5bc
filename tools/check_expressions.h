// The check of expressions, conditions and arguments, read through the evaluator's own reading
// (engine/expression_text.h): what the evaluator refuses in a text, and what it reads otherwise than
// its author meant.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "check_context.h"
#include "command_index.h"
#include "engine/expression_text.h"
#include "script_inventory.h"

namespace rokuro {

class ExpressionChecker {
 public:
  ExpressionChecker(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands)
      : context_(context), inventory_(inventory), commands_(commands) {}

  // The statement being read is one of the main window's CREATE, which has assigned `assigned` so far.
  void InMainCreate(const NameSet* assigned) { assignedInCreate_ = assigned; }
  // The statement's parentheses do not balance, which is reported with it: its expressions' own
  // parenthesis failures are not reported again.
  void QuietParentheses(bool quiet) { quietParentheses_ = quiet; }

  // Every text handed here is a view into the context's text, so that findings know where they stand.
  // An expression read whole (an assignment's right side).
  void Expression(std::string_view text);
  // A piece read as an integer or real argument, or an element's index: held in a 132-byte buffer.
  void Piece(std::string_view piece);
  // The condition of an `if`: its one comparison and both sides.
  void Condition(std::string_view condition, Position statementAt);
  // A command's or value function's arguments, as its row says they are read. `at` is where its
  // name stands.
  void Arguments(std::string_view name, const CommandRow* row, std::string_view args, Position at);
  // The indexes of an element of `name`, and whether they leave a literal shape.
  void ElementIndexes(std::string_view name, std::string_view index, Position at);

  // " (did you mean Box?)", or nothing when no candidate is near. Each name is looked up once.
  std::string Hint(std::string_view name, std::span<const std::string_view> candidates);

 private:
  class Reader;
  void Token(std::string_view token, Position at);
  void Call(std::string_view name, Position at, std::string_view argument);
  void Read(const std::string& name, Position at);
  bool OddCharacters(std::string_view token, Position at);
  void CountArguments(Position at, std::string_view name, std::string_view args, ArgumentCount count);
  void NumberArgument(const CommandRow& row, std::string_view args, int n, std::string_view author);
  void TextArgument(const CommandRow& row, std::string_view args, int n, std::string_view author);
  void NameOf(char kind, std::string_view text, Position at);
  std::span<const std::string_view> Candidates(const NameSet& names);

  CheckContext& context_;
  const ScriptInventory& inventory_;
  const CommandIndex& commands_;
  const NameSet* assignedInCreate_ = nullptr;
  bool quietParentheses_ = false;
  std::unordered_set<std::string> unassignedReported_, earlyReported_;
  std::unordered_map<std::string, std::string> hints_;
  std::unordered_map<const NameSet*, std::vector<std::string_view>> candidates_;
};

std::string CountDetail(std::string_view name, ArgumentCount count, size_t given);

}  // namespace rokuro
