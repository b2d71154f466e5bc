// One pass over the run-time form that tracks brace depth and the statement copy the run-time makes.
#include "script_structure.h"

#include <optional>

#include "piece_walker.h"

namespace rokuro {

namespace {

class StructureReader {
 public:
  explicit StructureReader(const CompactScript& script) : script_(script) {}

  ScriptStructure Run() {
    for (PieceWalker walker(script_, 0, script_.text.size()); !walker.Done(); walker.Next()) {
      if (const QuotedText* quote = walker.Quote()) {
        if (!quote->closed && current_) current_->unclosedQuote = true;
        continue;
      }
      const size_t at = walker.Offset();
      if (walker.Byte() == ';') Semicolon(at);
      if (walker.Byte() == '{') Open(at);
      if (walker.Byte() == '}') Close(at);
    }
    Finish(script_.text.size(), 0);
    out_.unclosedOpens = std::move(open_);
    return std::move(out_);
  }

 private:
  // A `;` between sections is part of the next section's name, unless a copy runs there.
  void Semicolon(size_t at) {
    Finish(at, ';');
    if (!open_.empty()) Begin(at + 1);
    afterSemicolon_ = true;
  }

  void Open(size_t at) {
    Finish(at, '{');
    if (open_.empty()) {
      const std::string_view name = std::string_view(script_.text).substr(nameStart_, at - nameStart_);
      out_.sections.push_back({name, at});
    }
    open_.push_back(at);
    Begin(at + 1);
    afterSemicolon_ = false;
  }

  // After `;` the scan for the next statement stops at a `}`: nothing is copied there. After a block
  // (or at the start of an empty one) the run-time copies from the `}` on.
  void Close(size_t at) {
    if (current_ && current_->start == at && afterSemicolon_) current_.reset();
    afterSemicolon_ = false;
    if (open_.empty()) {
      out_.unmatchedCloses.push_back(at);
      nameStart_ = at + 1;
      return;
    }
    open_.pop_back();
    if (open_.empty()) {
      nameStart_ = at + 1;
      if (current_) current_->inBody = false;
    } else if (!current_) {
      Begin(at + 1);
    }
  }

  void Begin(size_t at) { current_ = StatementSpan{at, at, at, 0, true, false}; }

  void Finish(size_t at, char terminator) {
    if (!current_) return;
    StatementSpan& span = *current_;
    span.end = at;
    span.terminator = terminator;
    while (span.own < at && script_.text[span.own] == '}') ++span.own;
    if (span.end > span.start) out_.statements.push_back(span);
    current_.reset();
  }

  const CompactScript& script_;
  ScriptStructure out_;
  std::vector<size_t> open_;  // offsets of the `{` still open
  size_t nameStart_ = 0;
  std::optional<StatementSpan> current_;
  bool afterSemicolon_ = false;
};

}  // namespace

ScriptStructure ReadStructure(const CompactScript& script) { return StructureReader(script).Run(); }

}  // namespace rokuro
