// Compaction: one pass over the source, character by character, outside or inside quoted text.
#include "compact.h"

#include <algorithm>
#include <utility>

#include "engine/script_text.h"

namespace rokuro {

namespace {

class Compactor {
 public:
  explicit Compactor(std::string_view source) : source_(source) {}

  CompactScript Run() {
    while (at_ < source_.size()) {
      if (inQuotes_) {
        QuotedCharacter();
      } else {
        PlainCharacter();
      }
    }
    if (inQuotes_) EndQuote(false);
    return std::move(out_);
  }

 private:
  // Outside quoted text: blanks and comments go, a `"` opens quoted text, everything else stays.
  void PlainCharacter() {
    const char c = source_[at_];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return Advance(1);
    if (source_.substr(at_).starts_with("//")) return SkipComment();
    if (c == '"') {
      out_.quotes.push_back({out_.text.size(), 0, false});
      inQuotes_ = true;
    }
    Keep();
  }

  // Inside quoted text every character stays, up to the closing `"` or the end of the line.
  void QuotedCharacter() {
    const std::string_view rest = source_.substr(at_);
    if (rest.starts_with('\n') || rest.starts_with("\r\n")) return EndQuote(false);
    const bool closing = rest.front() == '"';
    Keep();
    if (closing) EndQuote(true);
  }

  void EndQuote(bool closed) {
    out_.quotes.back().end = out_.text.size();
    out_.quotes.back().closed = closed;
    inQuotes_ = false;
  }

  // The comment runs up to the line break, which the plain pass then drops.
  void SkipComment() {
    const size_t lineEnd = source_.find('\n', at_);
    at_ = lineEnd == std::string_view::npos ? source_.size() : lineEnd;
  }

  // A lead byte takes the byte after it, as the run-time's scanners step.
  size_t CharacterWidth() const {
    const Position at = static_cast<Position>(at_);
    return std::min(static_cast<size_t>(Step(source_, at) - at), source_.size() - at_);
  }

  void Keep() {
    const size_t width = CharacterWidth();
    out_.text.append(source_.substr(at_, width));
    out_.positions.insert(out_.positions.end(), width, position_);
    Advance(width);
  }

  void Advance(size_t width) {
    const bool lineBreak = source_.substr(at_, width).find('\n') != std::string_view::npos;
    at_ += width;
    if (lineBreak) {
      ++position_.line;
      position_.column = 1;
    } else {
      ++position_.column;
    }
  }

  std::string_view source_;
  size_t at_ = 0;
  bool inQuotes_ = false;
  SourcePosition position_;
  CompactScript out_;
};

}  // namespace

CompactScript Compact(std::string_view source) { return Compactor(source).Run(); }

}  // namespace rokuro
