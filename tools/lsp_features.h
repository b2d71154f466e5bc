// The language server's answers, one file per kind of request: diagnostics and quick fixes
// (lsp_diagnostics.cpp), hover and signature help from the reference (lsp_reference_help.cpp),
// completion (lsp_completion.cpp), definition, references and symbols (lsp_navigation.cpp). Each takes
// the document as the last change left it and returns the JSON of the protocol's result.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "command_index.h"
#include "lsp_analysis.h"
#include "lsp_text.h"
#include "reference_entries.h"

namespace rokuro {

using Json = nlohmann::json;

// What the server knows of the language, read once at start.
struct LanguageData {
  explicit LanguageData(std::span<const CommandRow> commandRows);

  std::span<const CommandRow> rows;
  CommandIndex commands;
  std::vector<ReferenceEntry> entries;
  std::unordered_map<std::string_view, const ReferenceEntry*> entryOf;
  std::vector<NamedRow> systemVariables;
  std::vector<NamedRow> events;
};

struct OpenDocument {
  LspText text;
  int64_t version = 0;
  std::unique_ptr<DocumentAnalysis> analysis;
};

// Protocol shapes.
Json PositionJson(LspPosition position);
LspPosition PositionFrom(const Json& position);
Json RangeJson(const LspText& text, const SourceRange& range);
Json LocationJson(const std::string& uri, const LspText& text, const SourceRange& range);
// A name of the script, code page 932, as the editor shows it.
std::string Utf8Name(std::string_view cp932);

Json Diagnostics(const OpenDocument& document);
Json CodeActions(const OpenDocument& document, const std::string& uri, const Json& range);
Json Hover(const OpenDocument& document, const LanguageData& language, LspPosition at);
Json SignatureHelp(const OpenDocument& document, const LanguageData& language, LspPosition at);
Json Completion(const OpenDocument& document, const LanguageData& language, LspPosition at);
Json Definition(const OpenDocument& document, const std::string& uri, LspPosition at);
Json References(const OpenDocument& document, const std::string& uri, LspPosition at, bool withDeclaration);
Json DocumentSymbols(const OpenDocument& document);

// The call whose parentheses are open at the end of a statement's text: its name and which argument
// (from 0) the text ends in. Empty name outside any call; `quoted` when the text ends inside quotes.
struct OpenCall {
  std::string_view name;
  size_t argument = 0;
  bool quoted = false;
  bool assignment = false;  // a `=` stands before, outside quotes and parentheses
};
OpenCall OpenCallAt(std::string_view statement);

}  // namespace rokuro
