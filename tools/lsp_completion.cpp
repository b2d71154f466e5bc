// Completion: what may be written where the cursor stands. Outside every section, the names of
// sections (the events, a dialog's events, and the names that controls, menu items and calls refer to
// without a section yet); at the start of a statement, the commands of the section's place (the
// command tables say where each is allowed), the keywords and the script's variables and arrays; in
// an expression, the value functions, system variables, variables and arrays; inside the quotes of a
// name argument, the names of what that argument names.
#include <set>

#include "engine/event_names.h"
#include "engine/statement_reader.h"
#include "lsp_features.h"

namespace rokuro {

namespace {

// The protocol's kinds of completion items.
enum ItemKind {
  kFunctionItem = 3,
  kFieldItem = 5,
  kVariableItem = 6,
  kModuleItem = 9,
  kKeywordItem = 14,
  kConstantItem = 21,
  kEventItem = 23
};

class Items {
 public:
  explicit Items(const LanguageData& language) : language_(language) {}

  void Add(std::string_view label, ItemKind kind, std::string_view detail = {}) {
    if (label.empty() || !seen_.emplace(label).second) return;
    Json item = {{"label", label}, {"kind", kind}};
    if (!detail.empty()) item["detail"] = detail;
    items_.push_back(std::move(item));
  }
  void AddCp932(std::string_view name, ItemKind kind, std::string_view detail = {}) {
    Add(Utf8Name(name), kind, detail);
  }
  void AddNames(const std::set<std::string>& names, ItemKind kind, std::string_view detail) {
    for (const std::string& name : names) AddCp932(name, kind, detail);
  }
  void AddCommands(uint8_t place) {
    for (const std::string_view name : language_.commands.Names(place)) {
      const auto entry = language_.entryOf.find(name);
      Add(name, kFunctionItem, entry == language_.entryOf.end() ? std::string_view() : entry->second->signature);
    }
  }
  void AddSystemVariables() {
    for (const NamedRow& entry : language_.systemVariables) Add(entry.name, kConstantItem, entry.value);
  }
  Json Take() { return {{"isIncomplete", false}, {"items", std::move(items_)}}; }

 private:
  const LanguageData& language_;
  std::set<std::string, std::less<>> seen_;
  Json items_ = Json::array();
};

// The names a dialog has: those of its sections XCREATE, and those DlgBox opens.
std::set<std::string> DialogNames(const DocumentAnalysis& analysis) {
  std::set<std::string> names = analysis.dialogs;
  for (const SectionSymbol& section : analysis.sections) {
    if (!section.dialog.empty()) names.insert(section.dialog);
  }
  return names;
}

std::set<std::string> SectionNames(const DocumentAnalysis& analysis) {
  std::set<std::string> names;
  for (const SectionSymbol& section : analysis.sections) names.insert(section.name);
  return names;
}

void AddSectionsToWrite(const DocumentAnalysis& analysis, Items& items) {
  const std::set<std::string> existing = SectionNames(analysis);
  for (const EventName& event : Events()) {
    if (!existing.contains(std::string(event.name))) items.Add(event.name, kEventItem, "event");
  }
  for (const std::string& dialog : DialogNames(analysis)) {
    for (const std::string_view event : DialogEvents()) {
      const std::string name = dialog + std::string(event);
      if (!existing.contains(name)) items.AddCp932(name, kEventItem, "dialog event");
    }
  }
  for (const NameUse& use : analysis.uses) {
    const bool section = use.kind == NameUseKind::kSectionReference || use.kind == NameUseKind::kControlNaming;
    if (section && !existing.contains(use.name)) items.AddCp932(use.name, kModuleItem, "section");
  }
}

// Inside the quotes of argument `argument` of the command or keyword `name`.
void AddQuotedNames(const DocumentAnalysis& analysis, const LanguageData& language, const OpenCall& call,
                    Items& items) {
  if (KeywordOf(call.name) == Keyword::kCall) {
    items.AddNames(SectionNames(analysis), kModuleItem, "section");
    return;
  }
  const CommandRow* row = language.commands.AnyRow(call.name);
  if (!row || !row->kinds || call.argument >= std::string_view(row->kinds).size()) return;
  switch (row->kinds[call.argument]) {
    case 'C':
    case 'M': items.AddNames(SectionNames(analysis), kModuleItem, "section"); break;
    case 's': items.AddNames(analysis.menuItems, kModuleItem, "menu item"); break;
    case 'c': items.AddNames(analysis.controls, kFieldItem, "control"); break;
    case 'd': items.AddNames(DialogNames(analysis), kModuleItem, "dialog"); break;
    case 'w':
    case 'W': items.AddNames(analysis.waveBuffers, kFieldItem, "wave buffer"); break;
    case 'v':
      items.AddNames(analysis.variables, kVariableItem, "variable");
      items.AddNames(analysis.arrays, kVariableItem, "array");
      break;
    default: break;
  }
}

}  // namespace

Json Completion(const OpenDocument& document, const LanguageData& language, LspPosition at) {
  const DocumentAnalysis& analysis = *document.analysis;
  const SourcePosition source = document.text.ToSource(at);
  Items items(language);
  const SectionSymbol* section = analysis.SectionAt(source);
  if (!section) {
    AddSectionsToWrite(analysis, items);
    return items.Take();
  }
  const std::string_view statement = analysis.StatementBefore(source);
  const OpenCall call = OpenCallAt(statement);
  if (call.quoted) {
    if (!call.name.empty()) AddQuotedNames(analysis, language, call, items);
    return items.Take();
  }
  if (call.name.empty() && !call.assignment) {
    // The start of a statement: a command of the place, a keyword, or an assignment's target.
    items.AddCommands(section->place);
    for (const std::string_view keyword : KeywordNames()) {
      if (section->place == kRunTime || KeywordInCreate(KeywordOf(keyword))) items.Add(keyword, kKeywordItem);
    }
  } else {
    items.AddCommands(kValueFunction);
    items.AddSystemVariables();
  }
  items.AddNames(analysis.variables, kVariableItem, "variable");
  items.AddNames(analysis.arrays, kVariableItem, "array");
  return items.Take();
}

}  // namespace rokuro
