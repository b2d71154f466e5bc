// Code page 932 (Shift-JIS) <-> UTF-8. Every text inside the run-time stays in code page 932; these
// are the conversions at its edges.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rokuro {

// A code page 932 lead byte: it and the byte after it are one character.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// The bytes of the code page 932 character that starts with this byte.
inline size_t Cp932Width(unsigned char lead) { return IsLeadByte(lead) ? 2 : 1; }
// Cuts a code page 932 text to at most `limit` bytes without splitting a double-byte character.
std::string CutText(std::string_view text, size_t limit);
// The bytes of the UTF-8 character that starts with this byte.
inline size_t Utf8Width(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// The character that the code page 932 bytes at the front of `bytes` form, and how many bytes it
// takes. Nothing when they form none: a byte that is no character alone (128, 160, 253 to 255), a lead
// byte at the end, a lead byte with a second byte that the code page does not pair it with, or a
// second code of a character that converts back to another one (87 90 for U+2252, which is 81 e0).
struct Cp932Character {
  char16_t code;  // every character of the code page lies in the Basic Multilingual Plane
  size_t width;
};
std::optional<Cp932Character> Cp932CharacterAt(std::string_view bytes);

// Bytes that cannot be converted become '?' (from code page 932) or '?' (to it).
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// UTF-8 in the code set that iconv knows by that name ("EUC-JP"); what it cannot hold becomes '?'.
// A code set iconv does not know leaves the text as it is.
std::string Utf8ToCodeSet(std::string_view utf8, const char* codeSet);

// True when the bytes are valid UTF-8 and hold at least one multi-byte sequence, so that they read
// differently as code page 932.
bool LooksLikeUtf8(std::string_view bytes);

}  // namespace rokuro
