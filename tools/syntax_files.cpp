// syntax-files OUTPUT_FOLDER: writes the editors' syntax definitions of the script language from the
// run-time's command tables, its keywords, events and system variables, so that they cannot drift
// from what the run-time knows: a KSyntaxHighlighting definition (rokuro.xml: Kate, KDevelop, Qt
// Creator), a Vim syntax file with its file-type detection (syntax/rokuro.vim, ftdetect/rokuro.vim)
// and a TextMate grammar (rokuro.tmLanguage.json). Run by the build.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/event_names.h"
#include "engine/statement_reader.h"
#include "reference_entries.h"
#include "runtime_commands.h"

namespace rokuro {

namespace {

struct Vocabulary {
  std::set<std::string> keywords, commands, functions, variables, events;
};

// Commands are the names that stand as statements; functions those used only in expressions.
Vocabulary ReadVocabulary() {
  Vocabulary words;
  for (const std::string_view keyword : KeywordNames()) words.keywords.emplace(keyword);
  std::map<std::string, uint8_t> places;
  for (const CommandRow& row : RuntimeCommandRows()) places[row.name] |= row.places;
  for (const auto& [name, bits] : places) (bits == kValueFunction ? words.functions : words.commands).insert(name);
  for (const NamedRow& entry : SystemVariableEntries(ReferenceText())) words.variables.emplace(entry.name);
  for (const EventName& event : Events()) words.events.emplace(event.name);
  return words;
}

constexpr std::string_view kGenerated = "Generated from the run-time's command tables by syntax-files: do not edit.";

// The names as lines of `prefix name name ...`, each at most about 100 characters.
std::string Wrapped(std::string_view prefix, const std::set<std::string>& names) {
  std::string text, line;
  for (const std::string& name : names) {
    if (!line.empty() && line.size() + name.size() > 100) {
      text += line + '\n';
      line.clear();
    }
    line += (line.empty() ? std::string(prefix) : std::string()) + ' ' + name;
  }
  if (!line.empty()) text += line + '\n';
  return text;
}

std::string VimSyntax(const Vocabulary& words) {
  std::string text = "\" Vim syntax file for rokuro scripts (*.rks).\n\" " + std::string(kGenerated) + "\n";
  text += "if exists(\"b:current_syntax\")\n  finish\nendif\n\nsyn case match\n\n";
  text += Wrapped("syn keyword rokuroKeyword", words.keywords);
  text += Wrapped("syn keyword rokuroCommand", words.commands);
  text += Wrapped("syn keyword rokuroFunction", words.functions);
  text += Wrapped("syn keyword rokuroSystemVariable", words.variables);
  text += Wrapped("syn keyword rokuroEvent", words.events);
  text +=
      "syn match rokuroSection \"^\\h\\w*\\ze\\s*{\" contains=rokuroEvent\n"
      "syn match rokuroNumber \"\\<\\d\\+\\(\\.\\d*\\)\\=\\>\"\n"
      "syn region rokuroString start=+\"+ end=+\"+ end=+$+ oneline\n"
      "syn match rokuroComment \"//.*$\" contains=@Spell\n\n"
      "hi def link rokuroKeyword Statement\n"
      "hi def link rokuroCommand Function\n"
      "hi def link rokuroFunction Identifier\n"
      "hi def link rokuroSystemVariable Constant\n"
      "hi def link rokuroEvent Type\n"
      "hi def link rokuroSection Label\n"
      "hi def link rokuroNumber Number\n"
      "hi def link rokuroString String\n"
      "hi def link rokuroComment Comment\n\n"
      "let b:current_syntax = \"rokuro\"\n";
  return text;
}

std::string VimDetection() {
  return "\" rokuro scripts. " + std::string(kGenerated) + "\nautocmd BufRead,BufNewFile *.rks setfiletype rokuro\n";
}

std::string XmlList(std::string_view name, const std::set<std::string>& items) {
  std::string text = "    <list name=\"" + std::string(name) + "\">\n";
  for (const std::string& item : items) text += "      <item>" + item + "</item>\n";
  return text + "    </list>\n";
}

std::string KSyntaxDefinition(const Vocabulary& words) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE language>\n"
      "<!-- rokuro scripts (*.rks). " +
      std::string(kGenerated) +
      " -->\n"
      "<language name=\"rokuro\" version=\"1\" kateversion=\"5.0\" section=\"Scripts\" extensions=\"*.rks\"\n"
      "          mimetype=\"text/x-rokuro-script\" casesensitive=\"1\" author=\"The rokuro developers\" "
      "license=\"MIT\">\n"
      "  <highlighting>\n";
  text += XmlList("keywords", words.keywords) + XmlList("commands", words.commands) +
          XmlList("functions", words.functions) + XmlList("variables", words.variables) +
          XmlList("events", words.events);
  text +=
      "    <contexts>\n"
      "      <context name=\"Normal\" attribute=\"Normal Text\" lineEndContext=\"#stay\">\n"
      "        <DetectChar char=\"&quot;\" attribute=\"String\" context=\"String\"/>\n"
      "        <Detect2Chars char=\"/\" char1=\"/\" attribute=\"Comment\" context=\"Comment\"/>\n"
      "        <keyword attribute=\"Keyword\" String=\"keywords\" context=\"#stay\"/>\n"
      "        <keyword attribute=\"Command\" String=\"commands\" context=\"#stay\"/>\n"
      "        <keyword attribute=\"Function\" String=\"functions\" context=\"#stay\"/>\n"
      "        <keyword attribute=\"System Variable\" String=\"variables\" context=\"#stay\"/>\n"
      "        <keyword attribute=\"Event\" String=\"events\" context=\"#stay\"/>\n"
      "        <Float attribute=\"Number\" context=\"#stay\"/>\n"
      "        <Int attribute=\"Number\" context=\"#stay\"/>\n"
      "        <DetectChar char=\"{\" attribute=\"Normal Text\" context=\"#stay\" beginRegion=\"Block\"/>\n"
      "        <DetectChar char=\"}\" attribute=\"Normal Text\" context=\"#stay\" endRegion=\"Block\"/>\n"
      "      </context>\n"
      "      <context name=\"String\" attribute=\"String\" lineEndContext=\"#pop\">\n"
      "        <DetectChar char=\"&quot;\" attribute=\"String\" context=\"#pop\"/>\n"
      "      </context>\n"
      "      <context name=\"Comment\" attribute=\"Comment\" lineEndContext=\"#pop\"/>\n"
      "    </contexts>\n"
      "    <itemDatas>\n"
      "      <itemData name=\"Normal Text\" defStyleNum=\"dsNormal\"/>\n"
      "      <itemData name=\"Keyword\" defStyleNum=\"dsControlFlow\"/>\n"
      "      <itemData name=\"Command\" defStyleNum=\"dsFunction\"/>\n"
      "      <itemData name=\"Function\" defStyleNum=\"dsBuiltIn\"/>\n"
      "      <itemData name=\"System Variable\" defStyleNum=\"dsVariable\"/>\n"
      "      <itemData name=\"Event\" defStyleNum=\"dsAttribute\"/>\n"
      "      <itemData name=\"Number\" defStyleNum=\"dsDecVal\"/>\n"
      "      <itemData name=\"String\" defStyleNum=\"dsString\"/>\n"
      "      <itemData name=\"Comment\" defStyleNum=\"dsComment\"/>\n"
      "    </itemDatas>\n"
      "  </highlighting>\n"
      "  <general>\n"
      "    <comments>\n"
      "      <comment name=\"singleLine\" start=\"//\"/>\n"
      "    </comments>\n"
      "    <keywords casesensitive=\"1\"/>\n"
      "  </general>\n"
      "</language>\n";
  return text;
}

// \b(name|name|...)\b
std::string Alternatives(const std::set<std::string>& names) {
  std::string pattern = "\\b(";
  for (const std::string& name : names) pattern += (pattern.size() > 3 ? "|" : "") + name;
  return pattern + ")\\b";
}

std::string TextMateGrammar(const Vocabulary& words) {
  using Json = nlohmann::ordered_json;
  const Json grammar = {
      {"$comment", "rokuro scripts (*.rks). " + std::string(kGenerated)},
      {"name", "rokuro"},
      {"scopeName", "source.rokuro"},
      {"fileTypes", {"rks"}},
      {"patterns",
       {{{"name", "comment.line.double-slash.rokuro"}, {"match", "//.*$"}},
        {{"name", "string.quoted.double.rokuro"}, {"begin", "\""}, {"end", "\"|$"}},
        {{"name", "entity.name.function.section.rokuro"}, {"match", "^[A-Za-z_][A-Za-z0-9_]*(?=\\s*\\{)"}},
        {{"name", "keyword.control.rokuro"}, {"match", Alternatives(words.keywords)}},
        {{"name", "support.function.command.rokuro"}, {"match", Alternatives(words.commands)}},
        {{"name", "support.function.value.rokuro"}, {"match", Alternatives(words.functions)}},
        {{"name", "variable.language.rokuro"}, {"match", Alternatives(words.variables)}},
        {{"name", "constant.numeric.rokuro"}, {"match", "\\b[0-9]+(\\.[0-9]*)?\\b"}}}},
  };
  return grammar.dump(2) + "\n";
}

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "syntax-files: cannot write " << path.string() << '\n';
  return static_cast<bool>(out);
}

}  // namespace

}  // namespace rokuro

int main(int argc, char** argv) {
  using namespace rokuro;
  if (argc != 2) {
    std::cerr << "usage: syntax-files OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const Vocabulary words = ReadVocabulary();
  const bool written = Write(folder / "rokuro.xml", KSyntaxDefinition(words)) &&
                       Write(folder / "vim" / "syntax" / "rokuro.vim", VimSyntax(words)) &&
                       Write(folder / "vim" / "ftdetect" / "rokuro.vim", VimDetection()) &&
                       Write(folder / "rokuro.tmLanguage.json", TextMateGrammar(words));
  return written ? 0 : 1;
}
