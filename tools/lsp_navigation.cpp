// Definition, references and the outline: the script's sections (with a dialog's sections under
// the dialog) and its arrays, and every place that names them.
#include <algorithm>
#include <map>

#include "engine/event_names.h"
#include "lsp_features.h"

namespace rokuro {

namespace {

// The protocol's kinds of symbols.
enum SymbolKind { kClassSymbol = 5, kFunctionSymbol = 12, kEventSymbol = 24 };

// What a position names: a section, a dialog or an array.
struct Target {
  // kNone is the default, and with it Definition answers null and References an empty array;
  // `name` keeps the script's code page 932 bytes, as the name uses and sections hold them.
  enum Kind { kNone, kSection, kDialog, kArray } kind = kNone;
  std::string name;
};

// A control's name counts as a section use, since the control's name is its section's name.
bool IsSectionUse(NameUseKind kind) {
  return kind == NameUseKind::kSectionReference || kind == NameUseKind::kControlNaming;
}
// Quoted variable names and `X(` uses count only when their name equals the target. TargetAt makes
// a name an array target only when `arrays` holds it, so a call of a command never becomes one.
bool IsArrayUse(NameUseKind kind) {
  return kind == NameUseKind::kArrayDeclaration || kind == NameUseKind::kVariableName ||
         kind == NameUseKind::kCallOrElement;
}

// A name use under the position decides alone. When it is neither a section, a dialog nor an array
// use, the result is kNone and the section names are not tried.
Target TargetAt(const DocumentAnalysis& analysis, SourcePosition at) {
  if (const NameUse* use = analysis.UseAt(at)) {
    if (IsSectionUse(use->kind)) return {Target::kSection, use->name};
    if (use->kind == NameUseKind::kDialogReference) return {Target::kDialog, use->name};
    if (analysis.arrays.contains(use->name)) return {Target::kArray, use->name};
    return {};
  }
  for (const SectionSymbol& section : analysis.sections) {
    if (section.nameRange.Holds(at)) return {Target::kSection, section.name};
  }
  return {};
}

// The dialog event a section name is of the dialog: XCREATE is X's.
bool OfDialog(std::string_view section, std::string_view dialog) {
  // For section "FindCREATE" and dialog "Find", the rest "CREATE" must equal one of DialogEvents()
  // exactly. Dialog "Fin" leaves "dCREATE", which matches no event.
  if (!section.starts_with(dialog)) return false;
  const std::string_view event = section.substr(dialog.size());
  const std::vector<std::string_view> events = DialogEvents();
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Returns the first match in the order of `uses`, or nullptr.
const NameUse* FirstUse(const DocumentAnalysis& analysis, std::string_view name, NameUseKind kind) {
  for (const NameUse& use : analysis.uses) {
    if (use.kind == kind && use.name == name) return &use;
  }
  return nullptr;
}

}  // namespace

Json Definition(const OpenDocument& document, const std::string& uri, LspPosition at) {
  const DocumentAnalysis& analysis = *document.analysis;
  const Target target = TargetAt(analysis, document.text.ToSource(at));
  const SectionSymbol* section = nullptr;
  const NameUse* use = nullptr;
  switch (target.kind) {
    case Target::kSection:
      // Section() gives the first section of the name, the one that runs, so a duplicate is never
      // the target.
      section = analysis.Section(target.name);
      // A control's name without a section of its own: where the control is made.
      if (!section) use = FirstUse(analysis, target.name, NameUseKind::kControlNaming);
      break;
    // A dialog is defined by its create section (for X, X followed by the create event). Without
    // one the answer is null.
    case Target::kDialog: section = analysis.Section(target.name + std::string(events::kCreate)); break;
    case Target::kArray: use = FirstUse(analysis, target.name, NameUseKind::kArrayDeclaration); break;
    case Target::kNone: break;
  }
  // A section wins over a name use; a use is only sought when no section was found.
  if (section) return LocationJson(uri, document.text, section->nameRange);
  if (use) return LocationJson(uri, document.text, use->range);
  return nullptr;
}

Json References(const OpenDocument& document, const std::string& uri, LspPosition at, bool withDeclaration) {
  const DocumentAnalysis& analysis = *document.analysis;
  const Target target = TargetAt(analysis, document.text.ToSource(at));
  std::vector<SourceRange> places;
  if (target.kind == Target::kSection || target.kind == Target::kDialog) {
    const bool dialog = target.kind == Target::kDialog;
    for (const SectionSymbol& section : analysis.sections) {
      // For a dialog, every section of the dialog is a declaration. For a section, only sections
      // of that exact name are.
      const bool declares = dialog ? section.dialog == target.name : section.name == target.name;
      if (withDeclaration && declares) places.push_back(section.nameRange);
    }
    for (const NameUse& use : analysis.uses) {
      // A section's references include each DlgBox that opens its dialog: DlgBox("Find") is a
      // reference to "FindCREATE".
      const bool names = dialog ? use.kind == NameUseKind::kDialogReference && use.name == target.name
                                : (IsSectionUse(use.kind) && use.name == target.name) ||
                                      (use.kind == NameUseKind::kDialogReference && OfDialog(target.name, use.name));
      if (names) places.push_back(use.range);
    }
  } else if (target.kind == Target::kArray) {
    for (const NameUse& use : analysis.uses) {
      if (!IsArrayUse(use.kind) || use.name != target.name) continue;
      // The Data declaration is left out unless the declaration was asked for.
      if (withDeclaration || use.kind != NameUseKind::kArrayDeclaration) places.push_back(use.range);
    }
  }
  // Declarations and uses are gathered in two passes, so sorting by start puts the locations in
  // text order.
  std::sort(places.begin(), places.end(), [](const SourceRange& a, const SourceRange& b) { return a.start < b.start; });
  Json locations = Json::array();
  for (const SourceRange& range : places) locations.push_back(LocationJson(uri, document.text, range));
  return locations;
}

Json DocumentSymbols(const OpenDocument& document) {
  const DocumentAnalysis& analysis = *document.analysis;
  const LspText& text = document.text;
  std::vector<std::string_view> mainEvents;
  for (const EventName& event : Events()) mainEvents.push_back(event.name);
  Json symbols = Json::array();
  std::map<std::string, size_t> dialogAt;  // a dialog's symbol in `symbols`
  for (const SectionSymbol& section : analysis.sections) {
    // Every dialog section, and every main section named after an event, is shown as an event; all
    // others are shown as functions.
    const bool event =
        !section.dialog.empty() || std::find(mainEvents.begin(), mainEvents.end(), section.name) != mainEvents.end();
    Json symbol = {{"name", Utf8Name(section.name)},
                   {"kind", event ? kEventSymbol : kFunctionSymbol},
                   {"range", RangeJson(text, section.whole)},
                   {"selectionRange", RangeJson(text, section.nameRange)}};
    if (section.dialog.empty()) {
      symbols.push_back(std::move(symbol));
      continue;
    }
    // The first section of a dialog places the dialog's node where that section stands, and the
    // node takes that section's ranges.
    const auto [found, added] = dialogAt.try_emplace(section.dialog, symbols.size());
    if (added) {
      symbols.push_back({{"name", Utf8Name(section.dialog)},
                         {"detail", "dialog box"},
                         {"kind", kClassSymbol},
                         {"range", RangeJson(text, section.whole)},
                         {"selectionRange", RangeJson(text, section.nameRange)},
                         {"children", Json::array()}});
    }
    // Indexed after any push_back, so the growth of `symbols` cannot leave this reference
    // dangling.
    Json& dialog = symbols[found->second];
    // The start stays the first section's, and the end becomes that of the latest section added,
    // so the node spans its sections when they come in text order.
    dialog["range"]["end"] = RangeJson(text, section.whole)["end"];
    dialog["children"].push_back(std::move(symbol));
  }
  return symbols;
}

}  // namespace rokuro
