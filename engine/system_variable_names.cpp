// The system variables by name.
#include "system_variable_names.h"

namespace rokuro {

namespace {

// One row of the table: the exact name a script writes and the system variable it selects.
struct Named {
  std::string_view name;
  SystemVariable variable;
};

// Each of the twenty names appears once. SystemVariableNamed takes the first match, so the order
// of the rows affects only how soon a name is found.
const Named kNames[] = {
    {"MOUSE_X", SystemVariable::kMouseX},   {"MOUSE_Y", SystemVariable::kMouseY},
    {"WIN_X", SystemVariable::kWinX},       {"WIN_Y", SystemVariable::kWinY},
    {"WIN_L", SystemVariable::kWinL},       {"WIN_T", SystemVariable::kWinT},
    {"SCR_X", SystemVariable::kScrX},       {"SCR_Y", SystemVariable::kScrY},
    {"SCROLL_H", SystemVariable::kScrollH}, {"SCROLL_V", SystemVariable::kScrollV},
    {"KEY", SystemVariable::kKey},          {"ASC", SystemVariable::kAsc},
    {"ANSWER", SystemVariable::kAnswer},    {"PI", SystemVariable::kPi},
    {"YEAR", SystemVariable::kYear},        {"MONTH", SystemVariable::kMonth},
    {"DAY", SystemVariable::kDay},          {"HOUR", SystemVariable::kHour},
    {"MIN", SystemVariable::kMin},          {"SEC", SystemVariable::kSec},
};

}  // namespace

SystemVariable SystemVariableNamed(std::string_view token) {
  // Every name is upper case; anything else is no system variable.
  if (token.empty() || token[0] < 'A' || token[0] > 'Z') return SystemVariable::kNone;
  // The comparison is exact and case-sensitive, so a token such as "Mouse_X" or "PI2" passes the
  // first-byte test but matches no row and falls through to kNone.
  for (const Named& named : kNames) {
    if (named.name == token) return named.variable;
  }
  return SystemVariable::kNone;
}

}  // namespace rokuro
