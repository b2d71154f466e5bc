// System variables: window and event values kept by the host, PI, and the local time read at each use.
#include "system_variables.h"

#include <ctime>

#include "engine_state.h"

namespace rokuro {

namespace {

// Reads the clock again on every call and converts it with the reentrant localtime_r. Each date or
// time variable therefore gives the moment it is read, and two of them read in one expression come
// from separate readings.
std::tm LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// Host values come from engine.system as they stand and are not refreshed here. kNone, and any
// value outside the listed cases, falls through to 0.
double SystemVariableValue(SystemVariable variable) {
  const SystemValues& s = engine.system;
  switch (variable) {
    case SystemVariable::kMouseX: return s.mouseX;
    case SystemVariable::kMouseY: return s.mouseY;
    case SystemVariable::kWinX: return s.winX;
    case SystemVariable::kWinY: return s.winY;
    case SystemVariable::kWinL: return s.winL;
    case SystemVariable::kWinT: return s.winT;
    case SystemVariable::kScrX: return s.scrX;
    case SystemVariable::kScrY: return s.scrY;
    case SystemVariable::kScrollH: return s.scrollH;
    case SystemVariable::kScrollV: return s.scrollV;
    case SystemVariable::kKey: return s.key;
    case SystemVariable::kAsc: return s.asc;
    case SystemVariable::kAnswer: return s.answer;
    case SystemVariable::kPi: return 3.14159265359;
    // tm_year counts years from 1900 and tm_mon counts months from 0, hence the added 1900 and 1.
    // The day, hour, minute and second fields are returned as the C library gives them.
    case SystemVariable::kYear: return LocalTime().tm_year + 1900;
    case SystemVariable::kMonth: return LocalTime().tm_mon + 1;
    case SystemVariable::kDay: return LocalTime().tm_mday;
    case SystemVariable::kHour: return LocalTime().tm_hour;
    case SystemVariable::kMin: return LocalTime().tm_min;
    case SystemVariable::kSec: return LocalTime().tm_sec;
    case SystemVariable::kNone: break;
  }
  return 0;
}

// The name alone decides. A token that names no system variable returns false and leaves `value`
// untouched, so the caller can go on to other meanings of the token.
bool ReadSystemVariable(std::string_view token, double& value) {
  const SystemVariable variable = SystemVariableNamed(token);
  if (variable == SystemVariable::kNone) return false;
  value = SystemVariableValue(variable);
  return true;
}

}  // namespace rokuro
