// The names of a document, found by walking its run-time form statement by statement with the
// engine's own readers, and placed in the source through the compactor's map of positions.
#include "lsp_analysis.h"

#include <algorithm>
#include <climits>
#include <map>

#include "argument_pieces.h"
#include "check.h"
#include "check_context.h"
#include "engine/event_names.h"
#include "engine/script_text.h"
#include "engine/statement_reader.h"
#include "script_inventory.h"

namespace rokuro {

namespace {

// Fills `sections` and `uses` of a DocumentAnalysis from its compacted script. It keeps a
// reference to the analysis and a view of `script.text`, so both must stay in place and unchanged
// while Run works.
class NameWalker {
 public:
  NameWalker(DocumentAnalysis& analysis, const CommandIndex& commands)
      : analysis_(analysis), text_(analysis.script.text), commands_(commands) {}

  // All sections are added before any body is walked, so `sections` gets one symbol per outline
  // section in outline order.
  void Run() {
    const ScriptOutline outline = ReadOutline(text_);
    for (const ScriptSection& section : outline.sections) AddSection(section);
    for (const ScriptSection& section : outline.sections) WalkBody(section);
  }

 private:
  // Where bytes [from, to) of the run-time form stand in the source.
  SourceRange RangeOf(size_t from, size_t to) const {
    // An empty map gives a default range.
    const std::vector<SourcePosition>& positions = analysis_.script.positions;
    if (positions.empty()) return {};
    // `from` is clamped to the last byte, and `to` is kept at least one byte past `from`. A
    // request for an empty range therefore still covers one character.
    from = std::min(from, positions.size() - 1);
    to = std::clamp(to, from + 1, positions.size());
    // The end is one column past the last byte's position. For example, bytes 4 to 6 at {2,3},
    // {2,4} and {2,5} give {2,3} to {2,6}. Both bytes of a double-byte character share one
    // position, so the end falls just past the whole character.
    SourcePosition end = positions[to - 1];
    ++end.column;
    return {positions[from], end};
  }
  // `piece` must be a view into `text_`; for any other view the pointer difference means nothing.
  size_t OffsetOf(std::string_view piece) const { return static_cast<size_t>(piece.data() - text_.data()); }

  void AddSection(const ScriptSection& section) {
    const size_t nameStart = OffsetOf(section.name);
    // `section.end` is taken to be the closing brace's byte, so one past it ends the range,
    // clamped to the text's size.
    const size_t end = std::min<size_t>(static_cast<size_t>(section.end) + 1, text_.size());
    SectionSymbol symbol{std::string(section.name),
                         RangeOf(nameStart, static_cast<size_t>(section.brace)),
                         RangeOf(nameStart, end),
                         RangeOf(static_cast<size_t>(section.brace), end),
                         kRunTime,
                         {}};
    // When the section's end lies at or beyond the end of the text, the body's end is set to the
    // largest position. SectionAt then counts every later cursor as inside this section.
    if (static_cast<size_t>(section.end) >= text_.size()) symbol.body.end = {UINT32_MAX, UINT32_MAX};
    analysis_.sections.push_back(std::move(symbol));
  }

  // Every statement of the body, nested blocks included, in text order.
  void WalkBody(const ScriptSection& section) {
    // Stray `}` and `;` between statements are stepped over. Each statement resumes the scan one
    // byte past its stop.
    for (Position p = section.brace + 1; p < section.end;) {
      const char c = text_[static_cast<size_t>(p)];
      if (c == '}' || c == ';') {
        ++p;
        continue;
      }
      const StatementShape shape = ReadStatement(text_, p);
      TakeStatement(shape);
      p = shape.stop + 1;
    }
  }

  // Every name( in the statement is recorded first. After that come the quoted names of its
  // arguments, chosen by the kind letter the command's row gives each argument position.
  void TakeStatement(const StatementShape& shape) {
    TakeCallsAndElements(shape.text);
    if (shape.keyword == Keyword::kCall) {
      // `call` has no command row, so its first argument is taken as a section reference directly.
      TakeQuoted(AuthorPieces(shape.args), 0, NameUseKind::kSectionReference);
      return;
    }
    const CommandRow* row = commands_.AnyRow(shape.name);
    // A statement with no row, or a row without kinds, yields only its calls and elements.
    if (!row || !row->kinds) return;
    const std::vector<std::string_view> pieces = AuthorPieces(shape.args);
    const std::string_view kinds = row->kinds;
    // Letters beyond the last argument, and arguments beyond the last letter, are ignored.
    for (size_t n = 0; n < kinds.size() && n < pieces.size(); ++n) {
      switch (kinds[n]) {
        case 'C': TakeQuoted(pieces, n, NameUseKind::kControlNaming); break;
        case 'M':
        case 's':
        case 'c': TakeQuoted(pieces, n, NameUseKind::kSectionReference); break;
        case 'd': TakeQuoted(pieces, n, NameUseKind::kDialogReference); break;
        case 'V': TakeQuoted(pieces, n, NameUseKind::kArrayDeclaration); break;
        case 'v': TakeQuoted(pieces, n, NameUseKind::kVariableName); break;
        default: break;
      }
    }
  }

  // The quoted text that piece n is, without its quotes.
  void TakeQuoted(const std::vector<std::string_view>& pieces, size_t n, NameUseKind kind) {
    // Only arguments that begin with `"` name anything here; an unquoted argument gives no use.
    if (n >= pieces.size() || !pieces[n].starts_with('"')) return;
    const std::string_view piece = pieces[n];
    const size_t close = piece.find('"', 1);
    // For example, `"Main"` gives close 5 and the name "Main". An unclosed `"Main` gives the same
    // name, from the rest after the quote.
    const std::string_view name = piece.substr(1, close == std::string_view::npos ? piece.size() - 1 : close - 1);
    if (name.empty()) return;
    // The +1 skips the opening quote, so the range covers only the name.
    const size_t at = OffsetOf(piece) + 1;
    analysis_.uses.push_back({std::string(name), RangeOf(at, at + name.size()), kind});
  }

  // Every name( outside quoted text: calls of commands and value functions, and array elements.
  void TakeCallsAndElements(std::string_view statement) {
    // `statement` must be a view into `text_`, since OffsetOf places each name by pointer
    // difference.
    const Position end = static_cast<Position>(statement.size());
    for (Position p = 0; p < end;) {
      if (statement[p] == '"') {
        p = SkipQuoted(statement, p);
        continue;
      }
      if (!IsNameByte(statement[p])) {
        // Step moves past a lead byte together with the byte after it, so a trail byte is never
        // read as a name byte.
        p = Step(statement, p);
        continue;
      }
      const Position start = p;
      while (p < end && IsNameByte(statement[p])) ++p;
      // Only a name directly followed by `(` is recorded. For `x=arr(2)+F(y)` that gives "arr" and
      // "F". After a name not followed by `(`, `p` already stands past it.
      if (p < end && statement[p] == '(') {
        const size_t at = OffsetOf(statement) + static_cast<size_t>(start);
        const size_t length = static_cast<size_t>(p - start);
        analysis_.uses.push_back(
            {std::string(statement.substr(start, length)), RangeOf(at, at + length), NameUseKind::kCallOrElement});
      }
    }
  }

  DocumentAnalysis& analysis_;
  std::string_view text_;
  const CommandIndex& commands_;
};

// Collects any range of names into a sorted set of strings with duplicates dropped.
template <typename Names>
std::set<std::string> Copied(const Names& names) {
  return std::set<std::string>(names.begin(), names.end());
}

// The names the check's inventory found, and each section's place as the check decides it.
void TakeInventoryNames(DocumentAnalysis& analysis, const CommandIndex& commands) {
  // The check's inventory is taken again here on the compacted script, separately from the Check
  // call in Analyse.
  CheckContext context(analysis.script);
  const ScriptInventory inventory = TakeInventory(context, commands);
  analysis.variables = Copied(inventory.variables);
  // Only the array names are kept; their shapes are dropped.
  for (const auto& [name, shape] : inventory.arrays) analysis.arrays.emplace(name);
  analysis.controls = Copied(inventory.controls);
  analysis.waveBuffers = Copied(inventory.waveBuffers);
  analysis.menuItems = Copied(inventory.menuItems);
  analysis.dialogs = Copied(inventory.dialogs);
  std::map<std::string_view, uint8_t> places;
  // try_emplace keeps the first section of each name. Every symbol sharing that name gets that
  // section's place, and a section the inventory lacks keeps kRunTime.
  for (const InventorySection& section : inventory.sections) places.try_emplace(section.section->name, section.place);
  for (SectionSymbol& section : analysis.sections) {
    const auto found = places.find(section.name);
    if (found != places.end()) section.place = found->second;
  }
}

// A dialog X owns the sections X + a dialog event when it has a section XCREATE.
void AssignDialogs(DocumentAnalysis& analysis) {
  // The first pass collects every X for which a section XCREATE exists with X not empty. The
  // second pass gives each section the first dialog event, in DialogEvents order, whose prefix is
  // such an X.
  std::set<std::string> dialogs;
  const std::string_view create = events::kCreate;
  for (const SectionSymbol& section : analysis.sections) {
    if (section.name.size() > create.size() && section.name.ends_with(create)) {
      dialogs.insert(section.name.substr(0, section.name.size() - create.size()));
    }
  }
  const std::vector<std::string_view> dialogEvents = DialogEvents();
  for (SectionSymbol& section : analysis.sections) {
    for (const std::string_view event : dialogEvents) {
      // The name must be strictly longer than the event, so a section named just the event belongs
      // to no dialog.
      if (section.name.size() <= event.size() || !section.name.ends_with(event)) continue;
      std::string dialog = section.name.substr(0, section.name.size() - event.size());
      if (dialogs.contains(dialog)) {
        section.dialog = std::move(dialog);
        break;
      }
    }
  }
}

}  // namespace

// Names of the Events() entries marked as dialog events, in the order Events() lists them.
std::vector<std::string_view> DialogEvents() {
  std::vector<std::string_view> names;
  for (const EventName& event : Events()) {
    if (event.dialog) names.push_back(event.name);
  }
  return names;
}

// The order matters. The walker needs the compacted script. TakeInventoryNames sets the place of
// the symbols the walker created, and AssignDialogs reads the finished section list.
std::unique_ptr<DocumentAnalysis> Analyse(std::string_view text, const CommandIndex& commands,
                                          std::span<const CommandRow> rows) {
  auto analysis = std::make_unique<DocumentAnalysis>();
  std::string error;
  std::optional<SourceFile> source = DecodeSource(text, error);
  if (source) {
    analysis->source = std::move(*source);
  } else {
    // When decoding fails, the raw text is analysed as it is and the decoder's error message goes
    // unused.
    analysis->source.text = text;
  }
  analysis->script = Compact(analysis->source.text);
  analysis->findings = Check(analysis->script, rows);
  for (Finding& lost : LostCharacters(analysis->source, analysis->script))
    analysis->findings.push_back(std::move(lost));
  // LostCharacters findings are appended after Check's findings, so sorting restores source order
  // for the whole list.
  SortBySource(analysis->findings);
  NameWalker(*analysis, commands).Run();
  TakeInventoryNames(*analysis, commands);
  AssignDialogs(*analysis);
  return analysis;
}

// Linear search returning the first section of the name, the one that runs when names repeat.
const SectionSymbol* DocumentAnalysis::Section(std::string_view name) const {
  for (const SectionSymbol& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

// A position on the opening brace itself is not inside; the body's last position is. Comparison
// uses SourcePosition's order, line first and then column.
const SectionSymbol* DocumentAnalysis::SectionAt(SourcePosition at) const {
  for (const SectionSymbol& section : sections) {
    if (section.body.start < at && at <= section.body.end) return &section;
  }
  return nullptr;
}

// Returns the first use whose range holds the position, in the order the walker recorded uses.
const NameUse* DocumentAnalysis::UseAt(SourcePosition at) const {
  for (const NameUse& use : uses) {
    if (use.range.Holds(at)) return &use;
  }
  return nullptr;
}

// Returns the current statement's text from its start up to the cursor, or an empty view when the
// cursor lies between statements or outside every section body.
std::string_view DocumentAnalysis::StatementBefore(SourcePosition at) const {
  const std::string_view text = script.text;
  // The bytes of the run-time form that stand before the position.
  const size_t cursor = static_cast<size_t>(std::lower_bound(script.positions.begin(), script.positions.end(), at) -
                                            script.positions.begin());
  const ScriptOutline outline = ReadOutline(text);
  for (const ScriptSection& section : outline.sections) {
    if (cursor <= static_cast<size_t>(section.brace) || cursor > static_cast<size_t>(section.end)) continue;
    for (Position p = section.brace + 1; p < section.end;) {
      const char c = text[static_cast<size_t>(p)];
      if (c == '}' || c == ';') {
        // A separator at or past the cursor means the cursor stands between statements. The search
        // stops and returns empty.
        if (static_cast<size_t>(p) >= cursor) break;
        ++p;
        continue;
      }
      // Only the stop is needed here, so StatementStop is used rather than a full ReadStatement.
      const Position stop = StatementStop(text, p);
      if (cursor <= static_cast<size_t>(stop))
        return text.substr(static_cast<size_t>(p), cursor - static_cast<size_t>(p));
      p = stop + 1;
    }
    // Only the first section whose body holds the cursor is searched.
    break;
  }
  return {};
}

}  // namespace rokuro
