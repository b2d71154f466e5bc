// The script check: one function per rule, over the statements the run-time itself reads. The
// sections, braces and statements come from the engine's scanners and statement reader, so a
// statement the check calls too long is one the run-time refuses.
#include "check.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/argument_text.h"
#include "engine/limits.h"
#include "engine/script_text.h"
#include "engine/statement_reader.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

// The run-time's buffers end with a NUL, so they hold one byte less than their size.
constexpr size_t kStatementCapacity = kStatementSize - 1;
constexpr size_t kAssignmentCapacity = kAssignmentSize - 1;
constexpr size_t kTokenCapacity = kTokenSize - 1;

constexpr std::string_view kSpecialCharacters = "{};(),\"=!<>+-*/%";
constexpr size_t kShownNameCharacters = 40;  // a longer name is cut short in messages

bool IsSpecial(char c) { return c != 0 && kSpecialCharacters.find(c) != std::string_view::npos; }

// The name as a message shows it: UTF-8, control characters as '?', cut short when long.
std::string Shown(std::string_view name) {
  size_t cut = 0;
  for (size_t characters = 0; cut < name.size() && characters < kShownNameCharacters; ++characters) {
    cut += IsLeadByte(static_cast<unsigned char>(name[cut])) ? 2 : 1;
  }
  std::string shown = Cp932ToUtf8(name.substr(0, cut));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  if (cut < name.size()) shown += "...";
  return shown;
}

// In place: junk input can give a finding for every few bytes.
void SortBySource(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.at != b.at ? a.at < b.at : a.problem < b.problem;
  });
}

// The text the check reads: the run-time form with each quoted text that has no closing `"` closed
// where its line ended, as the compactor ended it, so that the lines after it read as they were
// written and a missing `"` costs one finding, not a cascade.
class CheckedText {
 public:
  explicit CheckedText(const CompactScript& script) {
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

  std::string_view Text() const { return text_; }
  // The offset in the run-time form of an offset of this text.
  size_t Original(Position p) const {
    const auto before = std::lower_bound(inserted_.begin(), inserted_.end(), p) - inserted_.begin();
    return static_cast<size_t>(p - before);
  }
  // A closing `"` was added in [from, to).
  bool Repaired(Position from, Position to) const {
    const auto at = std::lower_bound(inserted_.begin(), inserted_.end(), from);
    return at != inserted_.end() && *at < to;
  }

 private:
  std::string text_;
  std::vector<Position> inserted_;  // offsets in text_ of the added quotes, ascending
};

class Checker {
 public:
  explicit Checker(const CompactScript& script)
      : script_(script), checked_(script), text_(checked_.Text()), outline_(ReadOutline(text_)) {
    for (const ScriptSection& section : outline_.sections) sectionNames_.insert(section.name);
  }

  std::vector<Finding> Run() {
    CheckQuotes();
    CheckCharacters();
    CheckBraces();
    for (const ScriptSection& section : outline_.sections) {
      VisitStatements(text_, section.brace, [&](const StatementShape& statement) { CheckStatement(statement, section); });
    }
    if (!sectionNames_.contains("CREATE")) findings_.push_back({{}, Problem::kNoCreateSection, {}});
    SortBySource(findings_);
    return std::move(findings_);
  }

 private:
  // A statement reached from several blocks or sections is reported once, as first met.
  void Report(Position at, Problem problem, std::string detail = {}) {
    const size_t offset = std::min(checked_.Original(at), script_.positions.size() - 1);
    if (!reported_.insert({offset, problem}).second) return;
    findings_.push_back({script_.positions[offset], problem, std::move(detail)});
  }
  void ReportOriginal(size_t offset, Problem problem) { findings_.push_back({script_.positions[offset], problem, {}}); }

  void CheckQuotes() {
    for (const QuotedText& quote : script_.quotes) {
      if (!quote.closed) ReportOriginal(quote.open, Problem::kUnclosedQuote);
    }
  }

  // Double-byte characters outside quoted text, once for each run of them; the first NUL byte.
  void CheckCharacters() {
    bool inRun = false;
    const Position end = static_cast<Position>(text_.size());
    for (Position p = 0; p < end;) {
      if (text_[p] == '"') {
        inRun = false;
        p = SkipQuoted(text_, p);
        continue;
      }
      const bool doubleByte = IsLeadByte(ByteAt(text_, p));
      if (doubleByte && !inRun) Report(p, Problem::kDoubleByteOutside);
      inRun = doubleByte;
      p = Step(text_, p);
    }
    const size_t nul = script_.text.find('\0');
    if (nul != std::string::npos) ReportOriginal(nul, Problem::kNulByte);
  }

  void CheckBraces() {
    for (const Position at : outline_.unmatchedCloses) Report(at, Problem::kUnmatchedClose);
    for (const Position at : outline_.unclosedOpens) Report(at, Problem::kUnclosedOpen);
  }

  // Where the run-time goes on after an inner block, the copy starts with the `}` bytes there; the
  // statement itself starts after them. An overlong assignment is reported as such and not again as
  // an overlong statement.
  void CheckStatement(const StatementShape& statement, const ScriptSection& section) {
    if (statement.stop <= statement.at) return;  // nothing is copied
    if (checked_.Repaired(statement.at, statement.stop)) return;  // where it ends is a guess; the quote is reported
    Position own = statement.at;
    while (own < statement.stop && text_[own] == '}') ++own;
    const std::string_view ownText = text_.substr(own, statement.stop - own);
    const size_t copied = static_cast<size_t>(statement.stop - statement.at);
    const Position at = ownText.empty() ? statement.at : own;
    // A copy that runs past the section's `}` into the next name is no statement of the body.
    const bool inBody = statement.stop <= section.end;
    if (inBody && ByteAt(text_, statement.stop) == ';' && IsAssignment(own, statement.stop) &&
        ownText.size() > kAssignmentCapacity) {
      Report(at, Problem::kAssignmentTooLong, Lengths(ownText.size(), kAssignmentCapacity));
    } else if (copied > kStatementCapacity) {
      std::string detail = Lengths(copied, kStatementCapacity);
      if (copied > ownText.size()) detail += ", counting the '}' copied with it";
      Report(at, Problem::kStatementTooLong, std::move(detail));
    }
    // The run-time calls wherever the statement's name is `call`, also in a copy that runs on.
    if (CommandName(ownText) == "call") CheckCall(own, TextArg(ArgumentString(ownText), 0));
    if (!inBody) return;
    CheckTokens(own, statement.stop);
  }

  // `name=...;` or `name(row,column)=...;`: a `=` outside quoted text and parentheses.
  bool IsAssignment(Position from, Position to) const {
    int depth = 0;
    for (Position p = from; p < to;) {
      const char c = text_[p];
      if (c == '"') {
        p = SkipQuoted(text_, p);
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == '=' && depth == 0) return true;
      p = Step(text_, p);
    }
    return false;
  }

  // Names and numbers are the runs of bytes between special characters and quoted texts.
  void CheckTokens(Position from, Position to) {
    Position start = 0;
    size_t length = 0;
    auto endToken = [&] {
      if (length > kTokenCapacity) Report(start, Problem::kTokenTooLong, Lengths(length, kTokenCapacity));
      length = 0;
    };
    for (Position p = from; p < to;) {
      const char c = text_[p];
      if (c == '"' || IsSpecial(c)) {
        endToken();
        p = c == '"' ? SkipQuoted(text_, p) : p + 1;
        continue;
      }
      if (length == 0) start = p;
      const Position next = std::min(Step(text_, p), to);
      length += static_cast<size_t>(next - p);
      p = next;
    }
    endToken();
  }

  // The section is looked for among the top-level sections: a `Name{` inside quoted text or inside a
  // body, which the run-time's lookup would also stop at, is no section an author meant.
  void CheckCall(Position at, std::string_view section) {
    if (sectionNames_.contains(section)) return;
    Report(at, Problem::kMissingSection, '"' + Shown(section) + '"');
  }

  static std::string Lengths(size_t length, size_t capacity) {
    return std::to_string(length) + " bytes in run-time form, at most " + std::to_string(capacity) + " fit";
  }

  const CompactScript& script_;
  const CheckedText checked_;
  const std::string_view text_;
  const ScriptOutline outline_;
  std::unordered_set<std::string_view> sectionNames_;
  std::set<std::pair<size_t, Problem>> reported_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> Check(const CompactScript& script) { return Checker(script).Run(); }

std::vector<Finding> Check(const SourceFile& source) {
  const CompactScript script = Compact(source.text);
  std::vector<Finding> findings = Check(script);
  for (Finding& lost : LostCharacters(source, script)) findings.push_back(std::move(lost));
  SortBySource(findings);
  return findings;
}

std::vector<Finding> LostCharacters(const SourceFile& source, const CompactScript& script) {
  std::vector<Finding> findings;
  for (const SourcePosition& at : source.lost) {
    if (std::binary_search(script.positions.begin(), script.positions.end(), at)) {
      findings.push_back({at, Problem::kLostCharacter, {}});
    }
  }
  return findings;
}

}  // namespace rokuro
