// What the rules of the script check share: the text they read, its outline, and where findings go.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compact.h"
#include "engine/script_text.h"
#include "finding.h"

namespace rokuro {

// The text the check reads: the run-time form with each quoted text that has no closing `"` closed
// where its line ended, as the compactor ended it, so that the lines after it read as they were
// written and a missing `"` costs one finding, not a cascade.
class CheckedText {
 public:
  explicit CheckedText(const CompactScript& script);

  std::string_view Text() const { return text_; }
  // The offset in the run-time form of an offset of this text.
  size_t Original(Position p) const;
  // A closing `"` was added in [from, to).
  bool Repaired(Position from, Position to) const;

 private:
  std::string text_;
  std::vector<Position> inserted_;  // offsets in text_ of the added quotes, ascending
};

class CheckContext {
 public:
  explicit CheckContext(const CompactScript& script);

  const CompactScript& Script() const { return script_; }
  const CheckedText& Checked() const { return checked_; }
  std::string_view Text() const { return text_; }
  const ScriptOutline& Outline() const { return outline_; }
  // Where a piece of the text stands: `piece` is a view into Text().
  Position At(std::string_view piece) const { return static_cast<Position>(piece.data() - text_.data()); }

  // A finding at an offset of Text(). The same problem at the same place is reported once: a statement
  // reached from several blocks is read more than once.
  void Report(Position at, Problem problem, std::string detail = {});
  // The first offset in [from, to) that starts a new line of the source (the compacted form ran the
  // lines together there); -1 when the text from `from` to `to` stood on one line.
  Position LineStartIn(Position from, Position to) const;
  // A finding at an offset of the run-time form.
  void ReportOriginal(size_t offset, Problem problem);
  // A finding about the whole script, at its first line and column.
  void ReportAtStart(Problem problem) { findings_.push_back({{}, problem, {}}); }
  // The findings so far, sorted by source position.
  std::vector<Finding> TakeFindings();

 private:
  const CompactScript& script_;
  const CheckedText checked_;
  const std::string_view text_;
  const ScriptOutline outline_;
  std::set<std::pair<size_t, Problem>> reported_;
  std::vector<Finding> findings_;
};

// A name as a message shows it: UTF-8, control characters as '?', cut short when long.
std::string Shown(std::string_view name);

// In place: junk input can give a finding for every few bytes.
void SortBySource(std::vector<Finding>& findings);

}  // namespace rokuro
