// Edit-box texts at the Qt boundary: the code page 932 bytes a script sees, with a line end counted as
// the two bytes 13, 10, and the QString a box shows. Every conversion between the two, and between
// byte offsets and QString indices, goes through here.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace rokuro {

enum class EditLines { kSingle, kMulti };

// A multi-line box shows the line end 13, 10 as a line break. A 13 or a 10 standing alone has no
// line of its own there, so it shows as one of these symbols and keeps its byte.
inline constexpr char16_t kLoneCr = u'\u240D';  // ␍
inline constexpr char16_t kLoneLf = u'\u240A';  // ␊

// The text a box shows for the bytes. Characters that code page 932 cannot hold read back as '?'.
QString ShownEditText(std::string_view cp932, EditLines lines);
// The bytes of what a box shows. A multi-line box's line breaks (\n, U+2028, U+2029) become 13, 10.
std::string EditTextBytes(const QString& shown, EditLines lines);

// Index in `shown` of the character that holds byte `offset` of `bytes` (which must be
// EditTextBytes(shown)): an offset inside a double-byte character or a line end gives the
// character's start, one at or past the end gives shown.size(), a negative one 0.
qsizetype ShownIndexAt(const QString& shown, std::string_view bytes, int64_t offset, EditLines lines);
// Byte offset in `bytes` at which character `index` of `shown` starts; the length for index
// shown.size() or more.
int64_t ByteOffsetAt(const QString& shown, std::string_view bytes, qsizetype index, EditLines lines);

}  // namespace rokuro
