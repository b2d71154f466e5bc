// Number texts with the significant-digit rounding of a 17-digit decimal form.
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "call.h"

namespace rokuro {

namespace {

struct SignificantDigits {
  std::string digits;  // as many as asked for
  int exponent;        // value ~ 0.digits x 10^exponent
};

// |fraction| < 1 rounded half up to `count` significant digits of its 17-significant-digit form.
SignificantDigits RoundSignificant(double magnitude, int count) {
  if (magnitude == 0) return {std::string(count, '0'), 0};
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 16).ptr;
  std::string all(1, buffer[0]);  // d.dddddddddddddddde-XX
  all.append(buffer + 2, buffer + 18);
  int exponent = 0;
  std::from_chars(std::find(buffer, end, 'e') + 1, end, exponent);
  exponent += 1;
  if (count >= static_cast<int>(all.size())) return {all + std::string(count - all.size(), '0'), exponent};

  std::string digits = all.substr(0, count);
  if (all[count] >= '5') {
    int i = count - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1" + std::string(count - 1, '0');
      ++exponent;
    }
  }
  return {digits, exponent};
}

}  // namespace

std::string NumberText(double value, int32_t decimals) {
  double integerPart = 0;
  double fraction = std::modf(value, &integerPart);
  if (!std::isfinite(fraction)) fraction = 0;
  const int64_t integer = ToInt32(integerPart);
  const bool negative = value < 0;
  std::string text = integer == 0 && negative ? "-0" : std::to_string(integer);
  if (decimals <= 0) return text;
  decimals = std::min(decimals, kMaxNumberDecimals);

  const SignificantDigits rounded = RoundSignificant(std::fabs(fraction), decimals);
  if (rounded.exponent == 1) {  // the fraction rounded up to a whole unit
    const int64_t magnitude = (integer < 0 ? -integer : integer) + 1;
    return (negative ? "-" : "") + std::to_string(magnitude) + "." + std::string(decimals, '0');
  }
  const std::string fractionDigits = (std::string(-rounded.exponent, '0') + rounded.digits).substr(0, decimals);
  return text + "." + fractionDigits;
}

}  // namespace rokuro
