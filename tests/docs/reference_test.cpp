// The reference (as the tools embed it) lists exactly the commands the run-time has, each with the places it can be
// used in and the arguments it takes; its error table lists exactly the error numbers; its system variables are the
// evaluator's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/error_number.h"
#include "engine/event_names.h"
#include "engine/system_variables.h"
#include "host/lifecycle.h"
#include "tools/reference_entries.h"

namespace rokuro {

namespace {

// Commands the reference documents before their branch has been merged: each may be missing from the
// tables, and once registered it is checked like any other. Empty while every documented command is
// in the run-time; a branch that documents ahead of its commands names them here until the merge.
const std::set<std::string> kArriving = {};

std::string ReadReference() { return std::string(ReferenceText()); }

std::string Text(std::string_view view) { return std::string(view); }

// "run time, value, CREATE, dialog CREATE", in this order, for the places a name has.
std::string PlacesText(uint8_t places) {
  std::string text;
  for (const auto& [bit, word] : {std::pair{kRunTime, "run time"}, std::pair{kValueFunction, "value"},
                                  std::pair{kCreate, "CREATE"}, std::pair{kDialogCreate, "dialog CREATE"}}) {
    if (places & bit) text += (text.empty() ? "" : ", ") + std::string(word);
  }
  return text;
}

// The places of a "run time, value" text, one word or pair of words each.
std::set<std::string> PlaceWords(const std::string& places) {
  std::set<std::string> words;
  for (size_t start = 0; start < places.size();) {
    const size_t comma = places.find(", ", start);
    words.insert(places.substr(start, comma - start));
    start = comma == std::string::npos ? places.size() : comma + 2;
  }
  return words;
}

// Name -> places of every row registered by the lifecycle; a name in several rows has all their places.
std::map<std::string, std::string> RegisteredCommands() {
  RegisterAllCommands();
  std::map<std::string, uint8_t> places;
  for (const CommandRow& row : RegisteredRows()) places[row.name] |= row.places;
  std::map<std::string, std::string> text;
  for (const auto& [name, bits] : places) text[name] = PlacesText(bits);
  return text;
}

// Name -> places of every row of the command index: | [`Name`](#name) | places | area |
std::map<std::string, std::string> IndexedCommands(const std::string& reference) {
  std::map<std::string, std::string> index;
  for (const std::string_view line : ReferencePart(reference, "# Command index")) {
    if (!line.starts_with("| [`")) continue;
    const std::string name = Text(Between(line, "[`", "`]"));
    const std::string anchor = Text(Between(line, "](#", ")"));
    const std::string places = Text(Between(line, ") | ", " | "));
    EXPECT_TRUE(index.emplace(name, places).second) << "indexed twice: " << name;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(anchor, lower) << "the index links " << name << " to another entry";
  }
  return index;
}

TEST(Reference, IndexListsExactlyTheRegisteredCommandsWithTheirPlaces) {
  const std::map<std::string, std::string> registered = RegisteredCommands();
  const std::map<std::string, std::string> indexed = IndexedCommands(ReadReference());
  ASSERT_FALSE(registered.empty());
  for (const auto& [name, places] : registered) {
    const auto found = indexed.find(name);
    if (found == indexed.end()) {
      ADD_FAILURE() << name << " is registered (" << places << ") but not in the reference's command index";
    } else {
      EXPECT_EQ(found->second, places) << "where " << name << " can be used";
    }
  }
  for (const auto& [name, places] : indexed) {
    if (!registered.contains(name) && !kArriving.contains(name)) {
      ADD_FAILURE() << name << " is in the reference's command index but the run-time has no such command";
    }
  }
  for (const std::string& name : kArriving) EXPECT_TRUE(indexed.contains(name)) << name << " is not documented";
}

// The tables themselves answer as the rows say: the dispatcher, the evaluator and the two CREATE
// passes find each name exactly where its places put it.
TEST(Reference, TablesFindEachCommandWhereItsPlacesSay) {
  const std::map<std::string, std::string> registered = RegisteredCommands();
  for (const auto& [name, places] : registered) {
    const std::set<std::string> words = PlaceWords(places);
    EXPECT_EQ(runCommands.Find(name, kStatement) != nullptr, words.contains("run time")) << name;
    EXPECT_EQ(runCommands.Find(name, kValue) != nullptr, words.contains("value")) << name;
    EXPECT_EQ(createCommands.Find(name, kStatement) != nullptr, words.contains("CREATE")) << name;
    EXPECT_EQ(dialogCreateCommands.Find(name, kStatement) != nullptr, words.contains("dialog CREATE")) << name;
  }
}

// Each index row has an entry, headed by the name, whose first line states the same places.
TEST(Reference, EveryIndexedCommandHasItsEntry) {
  const std::string reference = ReadReference();
  const std::map<std::string, std::string> indexed = IndexedCommands(reference);
  std::set<std::string> entries;
  for (const ReferenceEntry& entry : CommandEntries(reference)) {
    const std::string name = Text(entry.name);
    EXPECT_TRUE(entries.insert(name).second) << "two entries for " << name;
    EXPECT_TRUE(indexed.contains(name)) << name << " has an entry but no row in the command index";
    // The first line: `Signature(arguments)` · places
    if (entry.signature.empty()) {
      ADD_FAILURE() << "the entry of " << name << " does not open with its arguments and places";
    } else if (indexed.contains(name)) {
      EXPECT_EQ(entry.places, indexed.at(name)) << "the entry and the index of " << name;
    }
    EXPECT_FALSE(entry.description.empty()) << "the entry of " << name << " says nothing";
  }
  for (const auto& [name, places] : indexed) EXPECT_TRUE(entries.contains(name)) << name << " has no entry";
}

// Name -> signature of every entry: the first line's text before its places, `Name(arguments)`.
std::map<std::string, std::string> Signatures(const std::string& reference) {
  std::map<std::string, std::string> signatures;
  for (const ReferenceEntry& entry : CommandEntries(reference)) {
    if (!entry.signature.empty()) signatures[Text(entry.name)] = Text(entry.signature);  // the entry test reports it
  }
  return signatures;
}

// The arguments a signature names, one between each pair of commas inside its parentheses; a name
// without parentheses takes none.
int SignatureArguments(const std::string& signature) {
  const std::string_view inside = Between(signature, "(", ")");
  if (inside.empty()) return 0;
  return 1 + static_cast<int>(std::count(inside.begin(), inside.end(), ','));
}

std::string CountText(ArgumentCount count) {
  return "{" + std::to_string(count.least) + ", " + std::to_string(count.most) + "}";
}

// Every row says how many arguments its command takes, and that is the number the reference's
// signature names, so the author's check and the reference cannot tell a script's author different
// things. A name in several rows (the run-time and a CREATE form) takes the same arguments in each.
// Each row says what its arguments are too: a quoted argument of the signature is a text letter, an
// unquoted one a number (`n`, or `e` for the mathematical functions), and the letters of texts that
// go through text resolution (r, w, d) stand for `"..."*`, which no other letter does.
TEST(Reference, EachRowTakesTheArgumentsItsEntryNames) {
  const std::map<std::string, std::string> signatures = Signatures(ReadReference());
  RegisterAllCommands();
  ASSERT_FALSE(RegisteredRows().empty());
  for (const CommandRow& row : RegisteredRows()) {
    const ArgumentCount count = row.arguments;
    if (!count.Known()) {
      ADD_FAILURE() << row.name << " does not say how many arguments it takes";
      continue;
    }
    const auto found = signatures.find(row.name);
    if (found == signatures.end()) continue;  // the index test reports a missing entry
    const int named = SignatureArguments(found->second);
    EXPECT_TRUE(count.least == named && count.most == named)
        << row.name << " takes " << CountText(count) << " arguments, but its entry `" << found->second << "` names "
        << named;
    if (!row.kinds) {
      ADD_FAILURE() << row.name << " does not say what its arguments are";
      continue;
    }
    const std::string_view kinds = row.kinds;
    const std::vector<std::string_view> parts = SignatureParts(found->second);
    if (kinds.size() != parts.size()) {
      ADD_FAILURE() << row.name << " has kinds \"" << kinds << "\" for the " << parts.size() << " arguments of `"
                    << found->second << "`";
      continue;
    }
    for (size_t n = 0; n < parts.size(); ++n) {
      const bool text = parts[n].starts_with('"');
      const bool resolved = parts[n].ends_with("\"*");
      const char kind = kinds[n];
      EXPECT_EQ(text, kind != 'n' && kind != 'e') << row.name << " argument " << n + 1 << ": " << parts[n];
      EXPECT_EQ(resolved, kind == 'r' || kind == 'w' || kind == 'd')
          << row.name << " argument " << n + 1 << ": " << parts[n];
    }
    for (const ArgumentRange& range : row.ranges) {
      EXPECT_LT(range.argument, kinds.size()) << row.name << " has a range for an argument it does not take";
      EXPECT_TRUE(range.error == 0 || IsDefinedErrorNumber(range.error)) << row.name;
    }
  }
}

TEST(Reference, ErrorTableHasEveryErrorNumberAndNoOther) {
  std::set<int> documented;
  const std::string reference = ReadReference();
  for (const std::string_view line : ReferencePart(reference, "## Failures and error numbers")) {
    const std::string number = Text(Between(line, "| ", " |"));
    if (line.starts_with("| ") && !number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
      documented.insert(std::stoi(number));
    }
  }
  std::set<int> defined;
  for (const ErrorNumber number : kErrorNumbers) {
    if (number != kNoError) defined.insert(number);
  }
  for (const int number : defined)
    EXPECT_TRUE(documented.contains(number)) << "error " << number << " is not documented";
  for (const int number : documented) EXPECT_TRUE(defined.contains(number)) << "error " << number << " does not exist";
}

TEST(Reference, SystemVariablesAreTheEvaluators) {
  std::set<std::string> documented;
  for (const NamedRow& entry : SystemVariableEntries(ReferenceText())) {
    documented.insert(Text(entry.name));
    EXPECT_FALSE(entry.value.empty()) << entry.name;
  }
  for (const std::string& variable : documented) {
    double value = 0;
    EXPECT_TRUE(ReadSystemVariable(variable, value)) << variable << " is documented but not a system variable";
  }
  EXPECT_EQ(documented.size(), 20u) << "the language has twenty system variables";
}

// The events table names every event the run-time raises, and nothing else.
TEST(Reference, EventsAreTheEngines) {
  std::set<std::string> documented;
  for (const NamedRow& entry : EventEntries(ReferenceText())) documented.insert(Text(entry.name));
  std::set<std::string> raised;
  for (const EventName& event : Events()) raised.insert(Text(event.name));
  EXPECT_EQ(documented, raised);
}

}  // namespace
}  // namespace rokuro
