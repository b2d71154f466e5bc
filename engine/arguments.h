// The argument conventions: how a command takes its arguments out of its argument string.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "argument_text.h"
#include "window.h"

namespace rokuro {

// Truncates toward zero through a 64-bit integer and keeps the low 32 bits; magnitudes of 2^63 and
// more, infinities and NaN give 0.
inline int32_t ToInt32(double value) {
  if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}

// Integer arguments `first` to `last`, evaluated and truncated, stored at out[first] .. out[last].
void IntArgs(Window* window, std::string_view args, int first, int last, int32_t* out);
// Real argument n: its single-precision value.
double RealArg(Window* window, std::string_view args, int n);

// Text argument n after text resolution: a single-line edit box's name stands for its text,
// FILE_NAME for the current file name.
std::string ResolvedTextArg(Window* window, std::string_view args, int n);

}  // namespace rokuro
