// The checked text, and the one place findings are recorded and sorted.
#include "check_context.h"

#include <algorithm>

#include "platform/cp932.h"

namespace rokuro {

namespace {

constexpr size_t kShownNameCharacters = 40;  // a longer name is cut short in messages

}  // namespace

// Walks the quotes in order, copying the run-time text up to each unclosed quote's end and then
// adding a `"`; inserted_ gets the offset of each added quote in text_.
CheckedText::CheckedText(const CompactScript& script) {
  size_t from = 0;
  for (const QuotedText& quote : script.quotes) {
    if (quote.closed) continue;
    text_.append(script.text, from, quote.end - from);
    inserted_.push_back(static_cast<Position>(text_.size()));
    text_ += '"';
    from = quote.end;
  }
  text_.append(script.text, from);
}

size_t CheckedText::Original(Position p) const {
  // Each added quote before p shifts it by one: with quotes added at 5 and 12, p=13 gives 11, and
  // p=12 (the added quote itself) also gives 11.
  const auto before = std::lower_bound(inserted_.begin(), inserted_.end(), p) - inserted_.begin();
  return static_cast<size_t>(p - before);
}

bool CheckedText::Repaired(Position from, Position to) const {
  const auto at = std::lower_bound(inserted_.begin(), inserted_.end(), from);
  return at != inserted_.end() && *at < to;
}

CheckContext::CheckContext(const CompactScript& script)
    : script_(script), checked_(script), text_(checked_.Text()), outline_(ReadOutline(text_)) {}

void CheckContext::Report(Position at, Problem problem, std::string detail) {
  // Clamped to the last position so that an offset at the text's end still has a source position;
  // the set keeps one finding per offset and problem.
  const size_t offset = std::min(checked_.Original(at), script_.positions.size() - 1);
  if (!reported_.insert({offset, problem}).second) return;
  findings_.push_back({script_.positions[offset], problem, std::move(detail)});
}

Position CheckContext::LineStartIn(Position from, Position to) const {
  const std::vector<SourcePosition>& at = script_.positions;
  // Starts at 1 because each offset is compared with the line of the one before it.
  for (Position p = std::max(from, 1); p < to; ++p) {
    const size_t here = std::min(checked_.Original(p), at.size() - 1);
    const size_t before = std::min(checked_.Original(p - 1), at.size() - 1);
    if (at[here].line > at[before].line) return p;
  }
  return -1;
}

void CheckContext::ReportOriginal(size_t offset, Problem problem) {
  // Unlike Report, this neither clamps the offset nor drops repeats.
  findings_.push_back({script_.positions[offset], problem, {}});
}

std::vector<Finding> CheckContext::TakeFindings() {
  SortBySource(findings_);
  return std::move(findings_);
}

std::string Shown(std::string_view name) {
  size_t cut = 0;
  // Counts characters, not bytes: a CP932 lead byte takes its trail byte too, so cut can pass the
  // end by one and is clamped below.
  for (size_t characters = 0; cut < name.size() && characters < kShownNameCharacters; ++characters) {
    cut += IsLeadByte(static_cast<unsigned char>(name[cut])) ? 2 : 1;
  }
  std::string shown = Cp932ToUtf8(name.substr(0, std::min(cut, name.size())));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  if (cut < name.size()) shown += "...";
  return shown;
}

void SortBySource(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end(),
            [](const Finding& a, const Finding& b) { return a.at != b.at ? a.at < b.at : a.problem < b.problem; });
}

}  // namespace rokuro
