// System variables: window and event values kept by the host, PI, and the local time read at each use.
#include "system_variables.h"

#include <ctime>

#include "engine_state.h"

namespace rokuro {

namespace {

std::tm LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

bool ReadSystemVariable(std::string_view token, double& value) {
  // Every name is upper case; anything else is no system variable.
  if (token.empty() || token[0] < 'A' || token[0] > 'Z') return false;
  const SystemValues& s = engine.system;
  if (token == "MOUSE_X") value = s.mouseX;
  else if (token == "MOUSE_Y") value = s.mouseY;
  else if (token == "WIN_X") value = s.winX;
  else if (token == "WIN_Y") value = s.winY;
  else if (token == "WIN_L") value = s.winL;
  else if (token == "WIN_T") value = s.winT;
  else if (token == "SCR_X") value = s.scrX;
  else if (token == "SCR_Y") value = s.scrY;
  else if (token == "SCROLL_H") value = s.scrollH;
  else if (token == "SCROLL_V") value = s.scrollV;
  else if (token == "KEY") value = s.key;
  else if (token == "ASC") value = s.asc;
  else if (token == "ANSWER") value = s.answer;
  else if (token == "PI") value = 3.14159265359;
  else if (token == "YEAR") value = LocalTime().tm_year + 1900;
  else if (token == "MONTH") value = LocalTime().tm_mon + 1;
  else if (token == "DAY") value = LocalTime().tm_mday;
  else if (token == "HOUR") value = LocalTime().tm_hour;
  else if (token == "MIN") value = LocalTime().tm_min;
  else if (token == "SEC") value = LocalTime().tm_sec;
  else return false;
  return true;
}

}  // namespace rokuro
