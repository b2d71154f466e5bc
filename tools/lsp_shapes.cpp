// What the language server's features share: the protocol's shapes of positions and places, the
// language's data read once, and the open call at the end of a statement's text.
#include "lsp_features.h"
#include "platform/cp932.h"

namespace rokuro {

LanguageData::LanguageData(std::span<const CommandRow> commandRows)
    : rows(commandRows),
      commands(commandRows),
      entries(CommandEntries(ReferenceText())),
      systemVariables(SystemVariableEntries(ReferenceText())),
      events(EventEntries(ReferenceText())) {
  // Each map value points into `entries`, so that vector must not grow after this loop; when two
  // entries share a name, emplace keeps the first.
  for (const ReferenceEntry& entry : entries) entryOf.emplace(entry.name, &entry);
}

Json PositionJson(LspPosition position) { return {{"line", position.line}, {"character", position.character}}; }

LspPosition PositionFrom(const Json& position) {
  return {position.at("line").get<uint32_t>(), position.at("character").get<uint32_t>()};
}

Json RangeJson(const LspText& text, const SourceRange& range) {
  return {{"start", PositionJson(text.FromSource(range.start))}, {"end", PositionJson(text.FromSource(range.end))}};
}

Json LocationJson(const std::string& uri, const LspText& text, const SourceRange& range) {
  return {{"uri", uri}, {"range", RangeJson(text, range)}};
}

std::string Utf8Name(std::string_view cp932) { return Cp932ToUtf8(cp932); }

// Keeps a stack of the parentheses still open, each with the name just before it and the commas
// seen since; the innermost one is the answer. For `A = MID("a,(", 2,` the '=' outside parentheses
// sets assignment, the quoted `a,(` is skipped and two commas follow, so the call is MID at
// argument 2.
OpenCall OpenCallAt(std::string_view statement) {
  struct Open {
    std::string_view name;
    size_t argument;
  };
  std::vector<Open> open;
  OpenCall call;
  bool quoted = false;
  size_t nameStart = 0;
  for (size_t at = 0; at < statement.size(); ++at) {
    const char c = statement[at];
    if (c == '"') quoted = !quoted;
    if (quoted || c == '"') {
      // Quoted bytes never count as parentheses, commas or '=', and a name never starts inside or
      // at a quote.
      nameStart = at + 1;
      continue;
    }
    if (c == '(') {
      open.push_back({statement.substr(nameStart, at - nameStart), 0});
    } else if (c == ')') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      if (!open.empty()) ++open.back().argument;
    } else if (c == '=' && open.empty()) {
      call.assignment = true;
    }
    // A name is the run of name bytes just before '(': in `f (` the space resets the start, so the
    // name is empty.
    if (!IsNameByte(c)) nameStart = at + 1;
  }
  if (!open.empty()) {
    call.name = open.back().name;
    call.argument = open.back().argument;
  }
  call.quoted = quoted;
  return call;
}

}  // namespace rokuro
