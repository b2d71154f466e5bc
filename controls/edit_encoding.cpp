// Edit-box texts between code page 932 bytes and QStrings, one character at a time in step.
#include "controls/edit_encoding.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }

bool IsEscapedLeadByte(QChar c) { return IsByteEscape(c) && IsLeadByte(EscapedByte(c)); }

// The shown form of a byte read on its own: its character, or its escape.
QChar SingleByteShown(unsigned char byte) {
  const char bytes[1] = {static_cast<char>(byte)};
  if (const auto character = Cp932CharacterAt({bytes, 1})) return QChar(character->code);
  return ByteEscape(byte);
}

// A second byte of a double-byte character.
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Appends what a box shows for the bytes at the front of `bytes` and returns how many bytes that
// is. A lead byte takes the byte after it when that can be a second byte: the two show as their
// character, or, when the code page has none for them, as the lead byte's escape and the second
// byte on its own (so that it never starts a character of its own that was none).
size_t AppendShownUnit(std::string_view bytes, EditLines lines, QString& shown) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (lines == EditLines::kMulti && first == '\r') {
    const bool lineEnd = bytes.size() >= 2 && bytes[1] == '\n';
    shown += lineEnd ? QChar(u'\n') : QChar(kLoneCr);
    return lineEnd ? 2 : 1;
  }
  if (lines == EditLines::kMulti && first == '\n') {
    shown += QChar(kLoneLf);
    return 1;
  }
  if (const auto character = Cp932CharacterAt(bytes)) {
    shown += QChar(character->code);
    return character->width;
  }
  shown += ByteEscape(first);
  if (!IsLeadByte(first) || bytes.size() < 2 || !IsTrailByte(static_cast<unsigned char>(bytes[1]))) return 1;
  shown += SingleByteShown(static_cast<unsigned char>(bytes[1]));
  return 2;
}

// True when the last byte may yet form one character with a byte after it: a lead byte, or in a
// multi-line box a 13.
bool WaitsForNextByte(std::string_view bytes, EditLines lines) {
  const auto last = static_cast<unsigned char>(bytes.back());
  return IsLeadByte(last) || (lines == EditLines::kMulti && last == '\r');
}

// One character of `shown` and its bytes: a byte escape gives its byte, a multi-line box's line
// break the two bytes 13, 10, any other code point one code page 932 character ('?' when it has
// none), whose width its first byte tells.
struct CharacterWalk {
  const QString& shown;
  std::string_view bytes;
  EditLines lines;
  qsizetype index = 0;
  int64_t offset = 0;

  bool AtEnd() const { return index >= shown.size(); }
  void Step() {
    const QChar c = shown.at(index);
    int64_t width = 1;
    if (lines == EditLines::kMulti && IsLineBreak(c)) {
      width = 2;
    } else if (IsByteEscape(c)) {
      width = 1;
    } else if (offset < static_cast<int64_t>(bytes.size()) && IsLeadByte(static_cast<unsigned char>(bytes[offset]))) {
      width = 2;
    }
    const bool pair = c.isHighSurrogate() && index + 1 < shown.size() && shown.at(index + 1).isLowSurrogate();
    index += pair ? 2 : 1;
    offset = std::min(offset + width, static_cast<int64_t>(bytes.size()));
  }
};

// The shown characters from `index` that make one code point (a surrogate pair is two).
qsizetype CodePointLength(const ShownCharacters& shown, qsizetype index) {
  const bool pair = shown.at(index).isHighSurrogate() && index + 1 < shown.size && shown.at(index + 1).isLowSurrogate();
  return pair ? 2 : 1;
}

}  // namespace

// Characters are read from the front, a double-byte one only when its two bytes are one character
// of the code page; whatever is left of a broken one shows byte by byte.
QString ShownEditText(std::string_view cp932, EditLines lines) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(cp932.size()));
  for (size_t i = 0; i < cp932.size();) i += AppendShownUnit(cp932.substr(i), lines, shown);
  return shown;
}

// Runs of characters convert together; line breaks and lone 13s and 10s go into the run as the
// control characters they stand for, escapes end it.
std::string EditTextBytes(const QString& shown, EditLines lines) {
  std::string bytes;
  QString run;
  run.reserve(shown.size() + shown.size() / 16);
  // Text in the ASCII range is its own code page 932 form.
  const auto flush = [&] {
    if (run.isEmpty()) return;
    const bool ascii = std::all_of(run.cbegin(), run.cend(), [](QChar c) { return c.unicode() < 0x80; });
    bytes += ascii ? run.toStdString() : FromQString(run);
    run.clear();
  };
  for (const QChar c : shown) {
    if (IsByteEscape(c)) {
      flush();
      bytes += static_cast<char>(EscapedByte(c));
    } else if (lines == EditLines::kMulti && IsLineBreak(c)) {
      run += u"\r\n";
    } else if (lines == EditLines::kMulti && c == kLoneCr) {
      run += u'\r';
    } else if (lines == EditLines::kMulti && c == kLoneLf) {
      run += u'\n';
    } else {
      run += c;
    }
  }
  flush();
  return bytes;
}

qsizetype ShownIndexAt(const QString& shown, std::string_view bytes, int64_t offset, EditLines lines) {
  CharacterWalk walk{shown, bytes, lines};
  while (!walk.AtEnd()) {
    const qsizetype index = walk.index;
    walk.Step();
    if (walk.offset > offset) return index;
  }
  return shown.size();
}

int64_t ByteOffsetAt(const QString& shown, std::string_view bytes, qsizetype index, EditLines lines) {
  CharacterWalk walk{shown, bytes, lines};
  while (!walk.AtEnd() && walk.index < index) walk.Step();
  return walk.AtEnd() ? static_cast<int64_t>(bytes.size()) : walk.offset;
}

// The bytes are read as ShownEditText reads them, from the last place before the insertion where a
// character surely starts (behind the escaped lead bytes and the lone 13 that stand before it, which
// may take a byte that follows), and on into the characters behind it for as long as a byte at the
// end waits for a next one or an escaped lead byte follows (it may have been a second byte). From
// there on everything reads as before.
ShownReplacement InsertionIntoShown(const ShownCharacters& shown, qsizetype start, qsizetype end,
                                    std::string_view cp932, EditLines lines) {
  ShownReplacement replacement{start, end, {}, -1};
  while (replacement.from > 0 && IsEscapedLeadByte(shown.at(replacement.from - 1))) --replacement.from;
  if (replacement.from == start && start > 0 && lines == EditLines::kMulti && shown.at(start - 1) == kLoneCr)
    --replacement.from;
  QString before;
  for (qsizetype i = replacement.from; i < start; ++i) before += shown.at(i);
  std::string pending = EditTextBytes(before, lines);
  pending += cp932;
  const size_t caretByte = pending.size();
  size_t position = 0;
  for (;;) {
    const bool more = replacement.to < shown.size;
    const bool waits = position + 1 == pending.size() && WaitsForNextByte(pending, lines);
    if (more && (waits || (position == pending.size() && IsEscapedLeadByte(shown.at(replacement.to))))) {
      const qsizetype length = CodePointLength(shown, replacement.to);
      QString next;
      for (qsizetype k = 0; k < length; ++k) next += shown.at(replacement.to + k);
      pending += EditTextBytes(next, lines);
      replacement.to += length;
      continue;
    }
    if (position >= pending.size()) break;
    const qsizetype unitStart = replacement.text.size();
    const size_t width = AppendShownUnit(std::string_view(pending).substr(position), lines, replacement.text);
    if (replacement.caret < 0 && caretByte < position + width) {
      // A broken character shows one character per byte, so the caret can stand between them.
      const bool byBytes = replacement.text.size() - unitStart == static_cast<qsizetype>(width);
      replacement.caret = replacement.from + unitStart + (byBytes ? static_cast<qsizetype>(caretByte - position) : 0);
    }
    position += width;
  }
  if (replacement.caret < 0) replacement.caret = replacement.from + replacement.text.size();
  return replacement;
}

}  // namespace rokuro
