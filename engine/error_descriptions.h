// What each error number means, in the words of the reference's error table (docs/reference.md),
// from which the build takes them.
#pragma once

#include <cstdint>
#include <string_view>

namespace rokuro {

// The description of an error number, in UTF-8; empty for 0 and for a number that is not used.
std::string_view ErrorDescription(uint8_t number);

}  // namespace rokuro
