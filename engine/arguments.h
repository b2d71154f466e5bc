// The argument conventions: how a command takes its arguments out of its argument string.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "argument_text.h"
#include "window.h"

namespace rokuro {

// Integer arguments `first` to `last`, evaluated and truncated, stored at out[first] .. out[last].
void IntArgs(Window* window, std::string_view args, int first, int last, int32_t* out);
// Real argument n: its single-precision value.
double RealArg(Window* window, std::string_view args, int n);

// Text argument n after text resolution: a single-line edit box's name stands for its text,
// FILE_NAME for the current file name.
std::string ResolvedTextArg(Window* window, std::string_view args, int n);

}  // namespace rokuro
