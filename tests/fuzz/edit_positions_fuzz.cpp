// Any bytes as an edit box's text, and any UTF-16 as what a box shows: the bytes and the shown text
// stay in step character by character, and every position maps inside both.
#include <QString>

#include <string>
#include <string_view>

#include "controls/edit_encoding.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// Positions are checked one by one up to this many characters (each check walks the text).
constexpr qsizetype kWalkedCharacters = 64;

void CheckPositions(const QString& shown, EditLines lines) {
  const std::string bytes = EditTextBytes(shown, lines);
  const int64_t length = static_cast<int64_t>(bytes.size());
  FUZZ_CHECK(ByteOffsetAt(shown, bytes, 0, lines) == 0 || shown.isEmpty());
  FUZZ_CHECK(ByteOffsetAt(shown, bytes, shown.size(), lines) == length);
  FUZZ_CHECK(ShownIndexAt(shown, bytes, -1, lines) == 0);
  FUZZ_CHECK(ShownIndexAt(shown, bytes, length, lines) == shown.size());
  if (shown.size() > kWalkedCharacters) return;

  // Character by character (a surrogate pair is one): the bytes from one start to the next are that
  // character's own bytes, and every one of them leads back to the character's start.
  int64_t previous = 0;
  qsizetype start = 0;
  while (start < shown.size()) {
    const bool pair =
        shown.at(start).isHighSurrogate() && start + 1 < shown.size() && shown.at(start + 1).isLowSurrogate();
    const qsizetype next = start + (pair ? 2 : 1);
    const int64_t offset = ByteOffsetAt(shown, bytes, next, lines);
    FUZZ_CHECK(offset >= previous && offset <= length);
    for (int64_t inside = previous; inside < offset; ++inside) {
      FUZZ_CHECK(ShownIndexAt(shown, bytes, inside, lines) == start);
    }
    FUZZ_CHECK(EditTextBytes(shown.mid(start, next - start), lines) == bytes.substr(previous, offset - previous));
    previous = offset;
    start = next;
  }
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using rokuro::EditLines;
  const EditLines lines = (data[0] & 1) ? EditLines::kMulti : EditLines::kSingle;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 2) {
    // The bytes a script puts into a box, as the box shows them.
    const QString shown = rokuro::ShownEditText(rest, lines);
    rokuro::CheckPositions(shown, lines);
    // Shown again, the bytes the box gives back are given back unchanged.
    const std::string bytes = rokuro::EditTextBytes(shown, lines);
    FUZZ_CHECK(rokuro::EditTextBytes(rokuro::ShownEditText(bytes, lines), lines) == bytes);
  } else {
    // Whatever a user types or pastes, surrogates alone included.
    QString shown;
    for (size_t i = 0; i + 1 < rest.size(); i += 2) {
      shown += QChar(static_cast<char16_t>(static_cast<uint8_t>(rest[i]) | static_cast<uint8_t>(rest[i + 1]) << 8));
    }
    rokuro::CheckPositions(shown, lines);
  }
  return 0;
}
