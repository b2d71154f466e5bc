// Commands are looked for before keywords and assignments, so a statement whose text up to its
// first `(` is a command name always runs that command.
#include "dispatcher.h"

#include "command_table.h"
#include "engine_state.h"
#include "error_number.h"
#include "variable_store.h"

namespace rokuro {

DispatchCode Dispatch(Window* window, Position p, Statement& statement) {
  statement.name = statement.args = {};
  if (!StatementText(p, statement.text)) {
    SetError(kErrTooLong);
    return kDone;
  }
  statement.name = CommandName(statement.text.View());
  statement.args = ArgumentString(statement.text.View());
  if (statement.name.empty()) return kDone;  // `;` alone, or a statement that starts with `(`

  if (const CommandHandler handler = runCommands.Find(statement.name, kStatement)) {
    handler(window, statement.args);
    return kDone;
  }
  if (engine.script.At(p) == '}') return kDone;  // a block end: the executor takes over

  const std::string_view name = statement.name;
  if (name == "loop") return kLoop;
  if (name == "return") return kReturn;
  if (name == "call") return kCall;
  if (name == "if") return kIf;
  if (name == "end") return kEnd;

  if (Assign(window, p) == 0 && !ErrorPending()) SetError(kErrBadStatement);
  return kDone;
}

}  // namespace rokuro
