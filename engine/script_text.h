// The script text and the scanners that walk a text by byte position: the language's lexical rules,
// shared by the run-time and the script author's tools.
//
// The text holds sections `Name{body}` one after the other, with no whitespace or comments outside
// quoted text. Every scanner takes the text it scans and stops at its end, whatever the text holds:
// positions past the end read as a NUL byte.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace rokuro {

using Position = int32_t;

// The script of a run: immutable once assigned, shared with whatever was read from it.
class ScriptText {
 public:
  // The text ends at its first NUL byte, as a C string would.
  void Assign(std::string text);
  Position End() const { return static_cast<Position>(View().size()); }
  unsigned char At(Position p) const { return p >= 0 && p < End() ? static_cast<unsigned char>((*bytes_)[p]) : 0; }
  std::string_view View() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(); }
  const std::shared_ptr<const std::string>& Shared() const { return bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
};

// The byte at p, or NUL outside the text.
inline unsigned char ByteAt(std::string_view text, Position p) {
  return p >= 0 && static_cast<size_t>(p) < text.size() ? static_cast<unsigned char>(text[p]) : 0;
}
// Steps one character: a lead byte takes the byte after it, so a trail byte is never special.
inline Position Step(std::string_view text, Position p) { return IsLeadByte(ByteAt(text, p)) ? p + 2 : p + 1; }
// From the `"` at p to the position just after its closing `"`, or the end of the text.
Position SkipQuoted(std::string_view text, Position p);

// First `{` outside quoted text at or after p; the end of the text when there is none.
Position FindBlockStart(std::string_view text, Position p);
// The `}` that matches the `{` at p; the end of the text when the braces do not close.
Position FindBlockEnd(std::string_view text, Position p);
// Just after the next `;` outside quoted text, or the end of the text.
Position NextStatement(std::string_view text, Position p);

// Section lookup. Candidates are the start of the text and every position after a run of `}` bytes;
// quoted text is not skipped here, so a `}` inside quotes makes a candidate too, which the name test
// then refuses unless `Name{` follows. The position of the section's `{`, or nothing.
std::optional<Position> FindSection(std::string_view text, std::string_view name);

// A fixed-size text buffer of the language: holds at most N - 1 bytes.
template <int N>
struct TextBuffer {
  char bytes[N];
  int length = 0;
  std::string_view View() const { return {bytes, static_cast<size_t>(length)}; }
  static constexpr int kCapacity = N - 1;
};
using StatementBuffer = TextBuffer<512>;

// Where the statement at p stops: its first `;` or `{` outside quoted text, a NUL byte, or the end.
Position StatementStop(std::string_view text, Position p);
// Copies the statement at p up to where it stops. False when it does not fit (the buffer then holds
// its first 511 bytes).
bool StatementText(std::string_view text, Position p, StatementBuffer& out);
// The statement up to its first `(`, or all of it.
std::string_view CommandName(std::string_view statement);
// The text after the first `(`, without a `)` that is the statement's last byte; empty without `(`.
std::string_view ArgumentString(std::string_view statement);

// The top-level shape of a text, read in one pass over its braces (quoted text skipped).
struct ScriptSection {
  std::string_view name;  // the bytes since the previous top-level `}` (or the text start)
  Position brace;         // its `{`
  Position end;           // its matching `}`, or the end of the text
};
struct ScriptOutline {
  std::vector<ScriptSection> sections;
  std::vector<Position> unmatchedCloses;  // `}` with no `{` open
  std::vector<Position> unclosedOpens;    // `{` never closed
};
ScriptOutline ReadOutline(std::string_view text);

}  // namespace rokuro
