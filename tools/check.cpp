// The script check: one function per rule, over the compacted text and the structure read from it.
#include "check.h"

#include <algorithm>
#include <unordered_set>

#include "engine/limits.h"
#include "engine/script_text.h"
#include "piece_walker.h"
#include "platform/cp932.h"
#include "script_structure.h"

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

// The section name `call` takes, read as the run-time reads text argument 0: the quoted text in the
// first argument, up to the next `"`; empty when the argument has none.
std::string_view CalledSection(std::string_view statement) {
  const size_t open = statement.find('(');
  if (open == std::string_view::npos) return {};
  const std::string_view args = statement.substr(open + 1);
  auto next = [&](size_t i) { return IsLeadByte(static_cast<unsigned char>(args[i])) ? i + 2 : i + 1; };
  bool inParentheses = false;
  for (size_t i = 0; i < args.size(); i = next(i)) {
    const char c = args[i];
    if (c == '(') inParentheses = true;
    if (c == ')') inParentheses = false;
    if (c == ',' && !inParentheses) return {};
    if (c == '"') {
      size_t close = i + 1;
      while (close < args.size() && args[close] != '"') close = next(close);
      return args.substr(i + 1, std::min(close, args.size()) - (i + 1));
    }
  }
  return {};
}

// In place: junk input can give a finding for every few bytes.
void SortBySource(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.at != b.at ? a.at < b.at : a.problem < b.problem;
  });
}

class Checker {
 public:
  explicit Checker(const CompactScript& script) : script_(script), structure_(ReadStructure(script)) {
    for (const ScriptSection& section : structure_.sections) sectionNames_.insert(section.name);
  }

  std::vector<Finding> Run() {
    CheckQuotes();
    CheckCharacters();
    CheckBraces();
    for (const StatementSpan& statement : structure_.statements) CheckStatement(statement);
    if (!sectionNames_.contains("CREATE")) findings_.push_back({{}, Problem::kNoCreateSection, {}});
    SortBySource(findings_);
    return std::move(findings_);
  }

 private:
  void Report(size_t offset, Problem problem, std::string detail = {}) {
    findings_.push_back({script_.positions[offset], problem, std::move(detail)});
  }

  std::string_view Text(size_t from, size_t to) const { return std::string_view(script_.text).substr(from, to - from); }

  void CheckQuotes() {
    for (const QuotedText& quote : script_.quotes) {
      if (!quote.closed) Report(quote.open, Problem::kUnclosedQuote);
    }
  }

  // Double-byte characters outside quoted text, once for each run of them; the first NUL byte.
  void CheckCharacters() {
    bool inRun = false;
    for (PieceWalker walker(script_, 0, script_.text.size()); !walker.Done(); walker.Next()) {
      const bool doubleByte = walker.DoubleByte();
      if (doubleByte && !inRun) Report(walker.Offset(), Problem::kDoubleByteOutside);
      inRun = doubleByte;
    }
    const size_t nul = script_.text.find('\0');
    if (nul != std::string::npos) Report(nul, Problem::kNulByte);
  }

  void CheckBraces() {
    for (const size_t at : structure_.unmatchedCloses) Report(at, Problem::kUnmatchedClose);
    for (const size_t at : structure_.unclosedOpens) Report(at, Problem::kUnclosedOpen);
  }

  // An overlong assignment is reported as such and not again as an overlong statement.
  void CheckStatement(const StatementSpan& statement) {
    if (statement.unclosedQuote) return;  // where it ends is a guess; the quote is reported
    const std::string_view own = Text(statement.own, statement.end);
    const size_t copied = statement.end - statement.start;
    const size_t at = own.empty() ? statement.start : statement.own;
    if (IsAssignment(statement) && own.size() > kAssignmentCapacity) {
      Report(at, Problem::kAssignmentTooLong, Lengths(own.size(), kAssignmentCapacity));
    } else if (copied > kStatementCapacity) {
      std::string detail = Lengths(copied, kStatementCapacity);
      if (copied > own.size()) detail += ", counting the '}' copied with it";
      Report(at, Problem::kStatementTooLong, std::move(detail));
    }
    if (!statement.inBody) return;
    CheckTokens(statement);
    if (own.substr(0, own.find('(')) == "call") CheckCall(statement.own, CalledSection(own));
  }

  // `name=...;` or `name(row,column)=...;`: a `=` outside quoted text and parentheses.
  bool IsAssignment(const StatementSpan& statement) const {
    if (statement.terminator != ';' || !statement.inBody) return false;
    int depth = 0;
    for (PieceWalker walker(script_, statement.own, statement.end); !walker.Done(); walker.Next()) {
      if (walker.Quote()) continue;
      const char c = walker.Byte();
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == '=' && depth == 0) return true;
    }
    return false;
  }

  // Names and numbers are the runs of bytes between special characters and quoted texts.
  void CheckTokens(const StatementSpan& statement) {
    size_t start = 0;
    size_t length = 0;
    auto endToken = [&] {
      if (length > kTokenCapacity) {
        Report(start, Problem::kTokenTooLong, Lengths(length, kTokenCapacity));
      }
      length = 0;
    };
    for (PieceWalker walker(script_, statement.own, statement.end); !walker.Done(); walker.Next()) {
      if (walker.Quote() || IsSpecial(walker.Byte())) {
        endToken();
        continue;
      }
      if (length == 0) start = walker.Offset();
      length += walker.Width();
    }
    endToken();
  }

  void CheckCall(size_t at, std::string_view section) {
    if (sectionNames_.contains(section)) return;
    Report(at, Problem::kMissingSection, '"' + Shown(section) + '"');
  }

  static std::string Lengths(size_t length, size_t capacity) {
    return std::to_string(length) + " bytes in run-time form, at most " + std::to_string(capacity) + " fit";
  }

  const CompactScript& script_;
  const ScriptStructure structure_;
  std::unordered_set<std::string_view> sectionNames_;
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
