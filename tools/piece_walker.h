// Steps through the run-time form of a script by pieces: one character, or one whole quoted text.
#pragma once

#include <cstddef>

#include "compact.h"

namespace rokuro {

// Walks [from, to) of a compacted script. `from` must start a piece. A lead byte takes the byte after
// it, so a trail byte is never taken for a special character.
class PieceWalker {
 public:
  PieceWalker(const CompactScript& script, size_t from, size_t to);

  bool Done() const { return at_ >= to_; }
  void Next();

  size_t Offset() const { return at_; }
  size_t Width() const;
  // The first byte of the piece; for quoted text, its `"`.
  char Byte() const { return script_.text[at_]; }
  // The current piece is quoted text, from its `"` through its closing `"` if it has one.
  const QuotedText* Quote() const;
  // The current piece is a character whose first byte is a lead byte, outside quoted text.
  bool DoubleByte() const;

 private:
  const CompactScript& script_;
  size_t at_;
  size_t to_;
  size_t quote_;  // the first quoted text that does not end at or before at_
};

}  // namespace rokuro
