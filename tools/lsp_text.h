// A document as the language server holds it: the editor's text in UTF-8, its lines, and the
// protocol's positions (a line and a count of UTF-16 code units) turned into the check's (a line and a
// count of characters, from 1) and into byte offsets, both ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compact.h"

namespace rokuro {

// A position as the protocol counts it: lines from 0, characters in UTF-16 code units from 0.
struct LspPosition {
  uint32_t line = 0;
  uint32_t character = 0;
};

class LspText {
 public:
  explicit LspText(std::string text = {});

  const std::string& Text() const { return text_; }
  size_t LineCount() const { return lineStarts_.size(); }
  // The line's bytes, without its line break.
  std::string_view Line(uint32_t line) const;

  // The byte offset of a position; a line past the end stands for the end of the text, a character
  // past the line's end for the line's end, and one inside a character for its start.
  size_t Offset(LspPosition position) const;
  LspPosition PositionAt(size_t offset) const;

  // The check's positions (lines and characters from 1) as the protocol's, and back.
  LspPosition FromSource(SourcePosition position) const;
  SourcePosition ToSource(LspPosition position) const;

  // Replaces the bytes between two positions (an incremental change), or the whole text.
  void Replace(LspPosition start, LspPosition end, std::string_view replacement);
  void ReplaceAll(std::string text);

 private:
  void IndexLines();

  std::string text_;
  std::vector<size_t> lineStarts_;
};

}  // namespace rokuro
