// The line that tells a script's author what failed, as every way of running a script prints it on
// standard error and the error box holds it in its details.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rokuro {

// "error 10 in KEYDOWN: if(KEY==keys(0,i)) — index outside the array: keys(0,13), size 1×13", in
// UTF-8: the section, the statement and the detail are code page 932 as the script holds them; the
// description is the error number's; the detail (what the failing command knew) follows when it has one.
std::string FailureLine(uint8_t number, std::string_view section, std::string_view statement, std::string_view detail);

}  // namespace rokuro
