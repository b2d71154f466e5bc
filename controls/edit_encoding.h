// Edit-box texts at the Qt boundary: the code page 932 bytes a script sees, with a line end counted as
// the two bytes 13, 10, and the QString a box shows. Every conversion between the two, and between
// byte offsets and QString indices, goes through here. The bytes are the truth: every byte sequence
// shows as some text that gives exactly those bytes back.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rokuro {

enum class EditLines { kSingle, kMulti };

// A multi-line box shows the line end 13, 10 as a line break. A 13 or a 10 standing alone has no
// line of its own there, so it shows as one of these symbols and keeps its byte.
inline constexpr char16_t kLoneCr = u'\u240D';  // ␍
inline constexpr char16_t kLoneLf = u'\u240A';  // ␊

// A byte that is no complete character (128, 160, 253 to 255, a lead byte without its second byte)
// shows as the private-use character U+F700 + byte, which the code page has none of, and keeps its
// byte.
inline constexpr char16_t kByteEscapeBase = u'\uF700';
inline bool IsByteEscape(QChar c) {
  return c.unicode() >= kByteEscapeBase + 0x80 && c.unicode() <= kByteEscapeBase + 0xFF;
}
inline QChar ByteEscape(unsigned char byte) { return QChar(static_cast<char16_t>(kByteEscapeBase + byte)); }
inline unsigned char EscapedByte(QChar c) { return static_cast<unsigned char>(c.unicode() - kByteEscapeBase); }

// The text a box shows for the bytes.
QString ShownEditText(std::string_view cp932, EditLines lines);
// The bytes of what a box shows. A multi-line box's line breaks (\n, U+2028, U+2029) become 13, 10;
// characters that code page 932 cannot hold (typed or pasted ones) become '?'.
std::string EditTextBytes(const QString& shown, EditLines lines);

// Index in `shown` of the character that holds byte `offset` of `bytes` (which must be
// EditTextBytes(shown)): an offset inside a double-byte character or a line end gives the
// character's start, one at or past the end gives shown.size(), a negative one 0.
qsizetype ShownIndexAt(const QString& shown, std::string_view bytes, int64_t offset, EditLines lines);
// Byte offset in `bytes` at which character `index` of `shown` starts; the length for index
// shown.size() or more.
int64_t ByteOffsetAt(const QString& shown, std::string_view bytes, qsizetype index, EditLines lines);

// What a box shows, read one character at a time, so that an insertion into a long text looks only
// at the characters around it.
struct ShownCharacters {
  std::function<QChar(qsizetype)> at;
  qsizetype size = 0;
};

// An insertion of bytes in place of the shown characters start..end, as the box is to carry it out:
// characters from..to give way to `text`, and the caret goes to index `caret` of the new text. The
// change reaches past start..end where bytes at its edges now form one character with their
// neighbours (a lead byte and its second byte, a lone 13 and a lone 10), so that the box shows such
// characters whole. The caret stands behind the inserted bytes, or at the start of the character
// they end inside.
struct ShownReplacement {
  qsizetype from = 0, to = 0;
  QString text;
  qsizetype caret = 0;
};
ShownReplacement InsertionIntoShown(const ShownCharacters& shown, qsizetype start, qsizetype end,
                                    std::string_view cp932, EditLines lines);

}  // namespace rokuro
