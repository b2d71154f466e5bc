// The check's findings as the protocol's diagnostics, and the "did you mean" hint of a finding as a
// quick fix that writes the name meant in place of the one written.
#include <optional>

#include "lsp_features.h"

namespace rokuro {

namespace {

constexpr std::string_view kHintOpen = " (did you mean ";
constexpr std::string_view kHintClose = "?)";

// The finding's place: the name or quoted text that starts at its position, or its one character.
SourceRange FindingRange(const LspText& text, const Finding& finding) {
  const LspPosition start = text.FromSource(finding.at);
  const std::string_view line = text.Line(start.line);
  const size_t lineStart = text.Offset({start.line, 0});
  const size_t from = text.Offset(start) - lineStart;
  if (from >= line.size()) return {finding.at, {finding.at.line, finding.at.column + 1}};
  size_t to = from + 1;
  if (line[from] == '"') {
    to = line.find('"', from + 1);
    to = to == std::string_view::npos ? line.size() : to + 1;
  } else if (IsNameByte(line[from])) {
    while (to < line.size() && IsNameByte(line[to])) ++to;
  }
  return {finding.at, text.ToSource(text.PositionAt(lineStart + to))};
}

Json DiagnosticJson(const LspText& text, const Finding& finding) {
  return {{"range", RangeJson(text, FindingRange(text, finding))},
          {"severity", IsError(finding.problem) ? 1 : 2},
          {"source", "rokuro-script check"},
          {"message", Message(finding)}};
}

// The name a finding's hint offers, from its detail: `Name (did you mean Box?)`.
std::optional<std::string> HintedName(const Finding& finding) {
  const size_t open = finding.detail.rfind(kHintOpen);
  if (open == std::string::npos || !finding.detail.ends_with(kHintClose)) return std::nullopt;
  const size_t start = open + kHintOpen.size();
  return finding.detail.substr(start, finding.detail.size() - kHintClose.size() - start);
}

// The bytes to replace for a hint: the name at the finding, inside its quotes when it is quoted.
SourceRange NameRange(const LspText& text, const Finding& finding) {
  SourceRange range = FindingRange(text, finding);
  const LspPosition start = text.FromSource(finding.at);
  const std::string_view line = text.Line(start.line);
  const size_t from = text.Offset(start) - text.Offset({start.line, 0});
  if (from < line.size() && line[from] == '"') {
    ++range.start.column;
    const size_t close = line.find('"', from + 1);
    if (close != std::string_view::npos) --range.end.column;
  }
  return range;
}

}  // namespace

Json Diagnostics(const OpenDocument& document) {
  Json diagnostics = Json::array();
  for (const Finding& finding : document.analysis->findings) {
    diagnostics.push_back(DiagnosticJson(document.text, finding));
  }
  return diagnostics;
}

Json CodeActions(const OpenDocument& document, const std::string& uri, const Json& range) {
  const SourcePosition from = document.text.ToSource(PositionFrom(range.at("start")));
  const SourcePosition to = document.text.ToSource(PositionFrom(range.at("end")));
  Json actions = Json::array();
  for (const Finding& finding : document.analysis->findings) {
    const std::optional<std::string> name = HintedName(finding);
    if (!name) continue;
    const SourceRange place = FindingRange(document.text, finding);
    if (place.end < from || to < place.start) continue;
    const Json edit = {{"range", RangeJson(document.text, NameRange(document.text, finding))}, {"newText", *name}};
    actions.push_back({{"title", "Change to " + *name},
                       {"kind", "quickfix"},
                       {"isPreferred", true},
                       {"diagnostics", Json::array({DiagnosticJson(document.text, finding)})},
                       {"edit", {{"changes", {{uri, Json::array({edit})}}}}}});
  }
  return actions;
}

}  // namespace rokuro
