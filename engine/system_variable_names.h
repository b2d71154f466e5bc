// The names of the twenty read-only system variables: part of the language's rules, so that the
// script author's check knows them as the evaluator does.
#pragma once

#include <cstdint>
#include <string_view>

namespace rokuro {

enum class SystemVariable : uint8_t {
  kNone,
  kMouseX,
  kMouseY,
  kWinX,
  kWinY,
  kWinL,
  kWinT,
  kScrX,
  kScrY,
  kScrollH,
  kScrollV,
  kKey,
  kAsc,
  kAnswer,
  kPi,
  kYear,
  kMonth,
  kDay,
  kHour,
  kMin,
  kSec,
};

// The system variable the token names exactly, or kNone.
SystemVariable SystemVariableNamed(std::string_view token);

}  // namespace rokuro
