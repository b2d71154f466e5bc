// The descriptions come from the reference's error table; a number without a row there does not build.
#include "engine/error_descriptions.h"

#include "engine/error_number.h"

namespace rokuro {

namespace {

struct Description {
  uint8_t number;
  std::string_view text;
};

constexpr Description kDescriptions[] = {
#include "error_descriptions.inc"
};

constexpr std::string_view Find(uint8_t number) {
  for (const Description& description : kDescriptions) {
    if (description.number == number) return description.text;
  }
  return {};
}

constexpr bool EveryNumberIsDescribed() {
  for (const ErrorNumber number : kErrorNumbers) {
    if (number != kNoError && Find(number).empty()) return false;
  }
  return true;
}
static_assert(EveryNumberIsDescribed(), "an error number has no row in the error table of docs/reference.md");

}  // namespace

std::string_view ErrorDescription(uint8_t number) { return number == kNoError ? std::string_view{} : Find(number); }

}  // namespace rokuro
