// The number text that PrintData draws and SetEditData inserts.
#pragma once

#include <cstdint>
#include <string>

namespace rokuro {

inline constexpr int32_t kMaxNumberDecimals = 347;

// The integer part cut toward zero ("-0" for a negative value above -1), then, when decimals is
// above 0, "." and that many fraction digits: the fraction rounded half up to `decimals` significant
// digits from its 17-digit form, with leading zeros that cut those digits off for fractions below
// 0.1, and a carry to the next whole unit when the rounding reaches 1. Decimals below 0 count as 0,
// above 347 as 347.
std::string NumberText(double value, int32_t decimals);

}  // namespace rokuro
