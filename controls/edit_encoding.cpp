// Edit-box texts between code page 932 bytes and QStrings, one character at a time in step.
#include "controls/edit_encoding.h"

#include <algorithm>

#include "engine/script_text.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }

// One character of `shown` and its bytes: every code point gives one code page 932 character ('?'
// when it has none), a multi-line box's line break the two bytes 13, 10.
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
    } else if (offset < static_cast<int64_t>(bytes.size()) && IsLeadByte(static_cast<unsigned char>(bytes[offset]))) {
      width = 2;
    }
    const bool pair = c.isHighSurrogate() && index + 1 < shown.size() && shown.at(index + 1).isLowSurrogate();
    index += pair ? 2 : 1;
    offset = std::min(offset + width, static_cast<int64_t>(bytes.size()));
  }
};

}  // namespace

// Runs between line-end bytes convert on their own, so no invalid byte before a 13 or 10 can take it
// along as the second half of a character.
QString ShownEditText(std::string_view cp932, EditLines lines) {
  if (lines == EditLines::kSingle) return ToQString(cp932);
  QString shown;
  size_t start = 0;
  for (size_t i = 0; i <= cp932.size(); ++i) {
    if (i < cp932.size() && cp932[i] != '\r' && cp932[i] != '\n') continue;
    if (i > start) shown += ToQString(cp932.substr(start, i - start));
    if (i == cp932.size()) break;
    if (cp932[i] == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n') {
      shown += u'\n';
      ++i;
    } else {
      shown += cp932[i] == '\r' ? QChar(kLoneCr) : QChar(kLoneLf);
    }
    start = i + 1;
  }
  return shown;
}

std::string EditTextBytes(const QString& shown, EditLines lines) {
  if (lines == EditLines::kSingle) return FromQString(shown);
  QString text;
  text.reserve(shown.size() + shown.size() / 16);
  for (const QChar c : shown) {
    if (IsLineBreak(c)) {
      text += u"\r\n";
    } else if (c == kLoneCr) {
      text += u'\r';
    } else if (c == kLoneLf) {
      text += u'\n';
    } else {
      text += c;
    }
  }
  return FromQString(text);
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

}  // namespace rokuro
