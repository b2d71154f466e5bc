// Compaction of readable script source into the run-time form, with the source position of every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rokuro {

// Lines and columns count from 1. A column counts characters, not bytes: a double-byte character (or
// the UTF-8 character a converted file had there) is one column, and so is a tab.
struct SourcePosition {
  uint32_t line = 1;
  uint32_t column = 1;
  friend auto operator<=>(const SourcePosition&, const SourcePosition&) = default;
};

// Quoted text in the run-time form: `open` is the offset of its `"`, `end` the offset just past its
// closing `"`, or just past its last byte when it has none (`closed` false).
struct QuotedText {
  size_t open = 0;
  size_t end = 0;
  bool closed = true;
};

struct CompactScript {
  std::string text;                       // the run-time form, code page 932
  std::vector<SourcePosition> positions;  // where each byte of `text` stands in the source
  std::vector<QuotedText> quotes;         // every quoted text of `text`, in order
};

// Drops spaces, tabs, CR, LF and `//` comments outside quoted text and keeps all else byte for byte.
// A lead byte always takes the byte after it, as the run-time's scanners do. Quoted text may not span
// a line: a line break inside quoted text ends it unclosed (the break itself is dropped), so the
// following lines read as they were written and a missing `"` costs one finding, not a cascade.
CompactScript Compact(std::string_view source);

}  // namespace rokuro
