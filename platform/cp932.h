// Code page 932 (Shift-JIS) <-> UTF-8. Every text inside the run-time stays in code page 932; these
// are the conversions at its edges.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rokuro {

// Bytes that cannot be converted become '?' (from code page 932) or '?' (to it).
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// True when the bytes are valid UTF-8 and hold at least one multi-byte sequence, so that they read
// differently as code page 932.
bool LooksLikeUtf8(std::string_view bytes);

}  // namespace rokuro
