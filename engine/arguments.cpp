// Evaluating argument pieces. The argument string a command was handed is read once (its form is
// kept with the statement); any other string is read for the one use.
#include "arguments.h"

#include <cmath>

#include "engine_state.h"
#include "expression.h"

namespace rokuro {

std::string ResolvedTextArg(Window* window, std::string_view args, int n) {
  return engine.host->ResolveText(window, TextArg(args, n));
}

void IntArgs(Window* window, std::string_view args, int first, int last, int32_t* out) {
  if (ArgumentForm* form = HandedForm(args)) {
    for (int n = first; n <= last; ++n) out[n] = ToInt32(form->Piece(window, n));
    return;
  }
  ArgumentForm form(args);
  for (int n = first; n <= last; ++n) out[n] = ToInt32(form.Piece(window, n));
}

double RealArg(Window* window, std::string_view args, int n) {
  if (ArgumentForm* form = HandedForm(args)) return form->Piece(window, n);
  return ArgumentForm(args).Piece(window, n);
}

}  // namespace rokuro
