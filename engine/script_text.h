// The script text and the scanners that walk it by byte position.
//
// The text holds sections `Name{body}` one after the other, with no whitespace or comments outside
// quoted text. Every scanner stops at the end of the text, whatever the text holds: positions past
// the end read as the terminating NUL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp932.h"

namespace rokuro {

using Position = int32_t;

class ScriptText {
 public:
  // The text ends at its first NUL byte, as a C string would.
  void Assign(std::string text);
  Position End() const { return static_cast<Position>(bytes_.size()); }
  unsigned char At(Position p) const {
    return p >= 0 && p < End() ? static_cast<unsigned char>(bytes_[p]) : 0;
  }
  std::string_view View() const { return bytes_; }

 private:
  std::string bytes_;
};


// Position of the `{` of the section called `name`; the end of the text and error 18 when none.
Position FindSection(std::string_view name);
// First `{` outside quoted text at or after p; the end of the text when there is none.
Position FindBlockStart(Position p);
// The `}` that matches the `{` at p; the end of the text when the braces do not close.
Position FindBlockEnd(Position p);
// Just after the next `;` outside quoted text, or the end of the text.
Position NextStatement(Position p);

// A fixed-size text buffer of the language: holds at most N - 1 bytes.
template <int N>
struct TextBuffer {
  char bytes[N];
  int length = 0;
  std::string_view View() const { return {bytes, static_cast<size_t>(length)}; }
  static constexpr int kCapacity = N - 1;
};
using StatementBuffer = TextBuffer<512>;

// Copies the statement at p up to its `;` or `{` outside quoted text. False when it does not fit.
bool StatementText(Position p, StatementBuffer& out);
// The statement up to its first `(`, or all of it.
std::string_view CommandName(std::string_view statement);
// The text after the first `(`, without a `)` that is the statement's last byte; empty without `(`.
std::string_view ArgumentString(std::string_view statement);

}  // namespace rokuro
