// The script check: one function per rule, over the statements the run-time itself reads. The
// sections, braces and statements come from the engine's scanners and statement reader, so a
// statement the check calls too long is one the run-time refuses. This file holds the rules of the
// text's form; what statements mean and which sections run are check_statements.cpp and
// check_sections.cpp.
#include "check.h"

#include <algorithm>
#include <unordered_set>

#include "check_context.h"
#include "check_rules.h"
#include "command_index.h"
#include "engine/argument_text.h"
#include "engine/limits.h"
#include "engine/script_text.h"
#include "engine/statement_reader.h"
#include "platform/cp932.h"
#include "script_inventory.h"

namespace rokuro {

namespace {

// The run-time's buffers end with a NUL, so they hold one byte less than their size.
constexpr size_t kStatementCapacity = kStatementSize - 1;
constexpr size_t kAssignmentCapacity = kAssignmentSize - 1;

// The rules of the text's form: braces, quotes, characters, lengths, calls, CREATE.
class FormChecker {
 public:
  explicit FormChecker(CheckContext& context)
      : context_(context),
        script_(context.Script()),
        checked_(context.Checked()),
        text_(context.Text()),
        outline_(context.Outline()) {
    for (const ScriptSection& section : outline_.sections) sectionNames_.insert(section.name);
  }

  void Run() {
    CheckQuotes();
    CheckCharacters();
    CheckBraces();
    for (const ScriptSection& section : outline_.sections) {
      VisitStatements(
          text_, section.brace, [&](const StatementShape& statement) { CheckStatement(statement, section); },
          [&](const StatementShape& statement) { ReportTooDeep(statement.at); });
    }
    if (!sectionNames_.contains("CREATE")) context_.ReportAtStart(Problem::kNoCreateSection);
  }

 private:
  void Report(Position at, Problem problem, std::string detail = {}) {
    context_.Report(at, problem, std::move(detail));
  }
  void ReportOriginal(size_t offset, Problem problem) { context_.ReportOriginal(offset, problem); }

  // The section's own block and the blocks open around this one fill the run-time's block stack.
  void ReportTooDeep(Position at) {
    Report(at, Problem::kBlocksTooDeep,
           "more than " + std::to_string(kBlockStackSize - 1) + " blocks inside a section");
  }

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
    if (statement.stop <= statement.at) return;                   // nothing is copied
    if (checked_.Repaired(statement.at, statement.stop)) return;  // where it ends is a guess; the quote is reported
    Position own = statement.at;
    while (own < statement.stop && text_[own] == '}') ++own;
    const std::string_view ownText = text_.substr(own, statement.stop - own);
    const size_t copied = static_cast<size_t>(statement.stop - statement.at);
    const Position at = ownText.empty() ? statement.at : own;
    // A copy that runs past the section's `}` into the next name is no statement of the body.
    const bool inBody = statement.stop <= section.end;
    if (inBody && ByteAt(text_, statement.stop) == ';' && WrittenAsAssignment(ownText) &&
        ownText.size() > kAssignmentCapacity) {
      Report(at, Problem::kAssignmentTooLong, Lengths(ownText.size(), kAssignmentCapacity));
    } else if (copied > kStatementCapacity) {
      std::string detail = Lengths(copied, kStatementCapacity);
      if (copied > ownText.size()) detail += ", counting the '}' copied with it";
      Report(at, Problem::kStatementTooLong, std::move(detail));
    }
    // The run-time calls wherever the statement's name is `call`, also in a copy that runs on.
    if (KeywordOf(CommandName(ownText)) == Keyword::kCall) CheckCall(own, ArgumentString(ownText));
  }

  // The section is looked for among the top-level sections: a `Name{` inside quoted text or inside a
  // body, which the run-time's lookup would also stop at, is no section an author meant.
  // A name written without quotes names the section "".
  void CheckCall(Position at, std::string_view args) {
    if (!args.empty() && args.find('"') == std::string_view::npos) {
      Report(context_.At(args), Problem::kCallNotQuoted, "call(\"" + Shown(args) + "\")");
      return;
    }
    const std::string_view section = TextArg(args, 0);
    if (sectionNames_.contains(section)) return;
    Report(at, Problem::kMissingSection, '"' + Shown(section) + '"');
  }

  static std::string Lengths(size_t length, size_t capacity) {
    return std::to_string(length) + " bytes in run-time form, at most " + std::to_string(capacity) + " fit";
  }

  CheckContext& context_;
  const CompactScript& script_;
  const CheckedText& checked_;
  const std::string_view text_;
  const ScriptOutline& outline_;
  std::unordered_set<std::string_view> sectionNames_;
};

}  // namespace

std::vector<Finding> Check(const CompactScript& script, std::span<const CommandRow> commands) {
  CheckContext context(script);
  FormChecker(context).Run();
  const CommandIndex index(commands);
  const ScriptInventory inventory = TakeInventory(context, index);
  CheckStatements(context, inventory, index);
  CheckSections(context, inventory);
  return context.TakeFindings();
}

std::vector<Finding> Check(const SourceFile& source, std::span<const CommandRow> commands) {
  const CompactScript script = Compact(source.text);
  std::vector<Finding> findings = Check(script, commands);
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
