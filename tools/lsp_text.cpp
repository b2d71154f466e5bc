// The protocol's positions over UTF-8 text. A character of four UTF-8 bytes is two UTF-16 code
// units and one character for the check (it became one '?' in code page 932); any other is one of each.
#include "lsp_text.h"

#include <algorithm>

#include "platform/cp932.h"

namespace rokuro {

namespace {

// The width of the UTF-8 character whose lead byte is at `at`, held to the bytes that are there.
size_t CharacterWidth(std::string_view text, size_t at) {
  return std::min(Utf8Width(static_cast<unsigned char>(text[at])), text.size() - at);
}

size_t Utf16Units(size_t width) { return width == 4 ? 2 : 1; }

}  // namespace

LspText::LspText(std::string text) : text_(std::move(text)) { IndexLines(); }

void LspText::IndexLines() {
  lineStarts_.assign(1, 0);
  for (size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) {
    lineStarts_.push_back(at + 1);
  }
}

std::string_view LspText::Line(uint32_t line) const {
  if (line >= lineStarts_.size()) return {};
  const size_t start = lineStarts_[line];
  const size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : text_.size();
  std::string_view view(text_.data() + start, end - start);
  if (view.ends_with('\r')) view.remove_suffix(1);
  return view;
}

size_t LspText::Offset(LspPosition position) const {
  if (position.line >= lineStarts_.size()) return text_.size();
  const std::string_view line = Line(position.line);
  size_t at = 0;
  for (uint32_t units = 0; at < line.size();) {
    const size_t width = CharacterWidth(line, at);
    units += static_cast<uint32_t>(Utf16Units(width));
    if (units > position.character) break;
    at += width;
  }
  return lineStarts_[position.line] + at;
}

LspPosition LspText::PositionAt(size_t offset) const {
  offset = std::min(offset, text_.size());
  const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  const uint32_t line = static_cast<uint32_t>(next - lineStarts_.begin() - 1);
  const std::string_view text(text_);
  uint32_t units = 0;
  for (size_t at = lineStarts_[line]; at < offset;) {
    const size_t width = CharacterWidth(text, at);
    units += static_cast<uint32_t>(Utf16Units(width));
    at += width;
  }
  return {line, units};
}

LspPosition LspText::FromSource(SourcePosition position) const {
  const uint32_t line = position.line > 0 ? position.line - 1 : 0;
  const std::string_view text = Line(line);
  uint32_t units = 0;
  uint32_t column = 1;
  for (size_t at = 0; column < position.column && at < text.size(); ++column) {
    const size_t width = CharacterWidth(text, at);
    units += static_cast<uint32_t>(Utf16Units(width));
    at += width;
  }
  // Past the line's characters (at its line break): one unit each.
  if (column < position.column) units += position.column - column;
  return {line, units};
}

SourcePosition LspText::ToSource(LspPosition position) const {
  const size_t offset = Offset(position);
  const LspPosition held = PositionAt(offset);
  const std::string_view text(text_);
  uint32_t column = 1;
  for (size_t at = lineStarts_[std::min<size_t>(held.line, lineStarts_.size() - 1)]; at < offset;) {
    at += CharacterWidth(text, at);
    ++column;
  }
  return {held.line + 1, column};
}

void LspText::Replace(LspPosition start, LspPosition end, std::string_view replacement) {
  const size_t from = Offset(start);
  const size_t to = std::max(from, Offset(end));
  text_.replace(from, to - from, replacement);
  IndexLines();
}

void LspText::ReplaceAll(std::string text) {
  text_ = std::move(text);
  IndexLines();
}

}  // namespace rokuro
