// Hover and signature help: a command's, value function's or system variable's entry in the
// reference, as the build embedded it.
#include "engine/system_variable_names.h"
#include "lsp_features.h"

namespace rokuro {

namespace {

// The name under the position, or just before it, with its place on the line.
struct WordAt {
  std::string_view word;
  uint32_t line = 0;
  size_t from = 0, to = 0;  // byte offsets in the line
};
WordAt Word(const LspText& text, LspPosition at) {
  const std::string_view line = text.Line(at.line);
  const size_t cursor = text.Offset(at) - text.Offset({at.line, 0});
  size_t from = std::min(cursor, line.size());
  size_t to = from;
  while (from > 0 && IsNameByte(line[from - 1])) --from;
  while (to < line.size() && IsNameByte(line[to])) ++to;
  return {line.substr(from, to - from), at.line, from, to};
}

std::string EntryText(const ReferenceEntry& entry) {
  return "```\n" + std::string(entry.signature) + "\n```\n" + std::string(entry.places) + "\n\n" + entry.description;
}

}  // namespace

Json Hover(const OpenDocument& document, const LanguageData& language, LspPosition at) {
  const WordAt word = Word(document.text, at);
  if (word.word.empty()) return nullptr;
  std::string text;
  if (const auto found = language.entryOf.find(word.word); found != language.entryOf.end()) {
    text = EntryText(*found->second);
  } else if (SystemVariableNamed(word.word) != SystemVariable::kNone) {
    for (const NamedRow& entry : language.systemVariables) {
      if (entry.name == word.word)
        text = "`" + std::string(entry.name) + "` (system variable): " + std::string(entry.value);
    }
  }
  // A section named after an event, the main window's or a dialog's (FindPAINT: PAINT).
  std::string_view event = word.word;
  if (const SectionSymbol* section = document.analysis->Section(word.word); section && !section->dialog.empty()) {
    event.remove_prefix(section->dialog.size());
  }
  for (const NamedRow& entry : language.events) {
    if (text.empty() && entry.name == event) {
      text = "`" + std::string(entry.name) + "` (event): runs when " + std::string(entry.value);
    }
  }
  if (text.empty()) return nullptr;
  const size_t lineStart = document.text.Offset({word.line, 0});
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range",
           {{"start", PositionJson(document.text.PositionAt(lineStart + word.from))},
            {"end", PositionJson(document.text.PositionAt(lineStart + word.to))}}}};
}

Json SignatureHelp(const OpenDocument& document, const LanguageData& language, LspPosition at) {
  const OpenCall call = OpenCallAt(document.analysis->StatementBefore(document.text.ToSource(at)));
  const auto found = language.entryOf.find(call.name);
  if (found == language.entryOf.end() || found->second->signature.empty()) return nullptr;
  const ReferenceEntry& entry = *found->second;
  Json parameters = Json::array();
  for (const std::string_view part : SignatureParts(entry.signature)) {
    // Offsets into the label; signatures are ASCII, so bytes are UTF-16 code units.
    const size_t start = static_cast<size_t>(part.data() - entry.signature.data());
    parameters.push_back({{"label", {start, start + part.size()}}});
  }
  const size_t count = parameters.size();
  return {{"signatures", Json::array({{{"label", entry.signature},
                                       {"documentation", {{"kind", "markdown"}, {"value", entry.description}}},
                                       {"parameters", std::move(parameters)}}})},
          {"activeSignature", 0},
          {"activeParameter", count == 0 ? 0 : std::min(call.argument, count - 1)}};
}

}  // namespace rokuro
