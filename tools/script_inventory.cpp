// One walk over every section's statements, then the names, places and kinds that the rules need.
#include "script_inventory.h"

#include <algorithm>

#include "engine/argument_text.h"
#include "engine/array_rules.h"
#include "engine/event_names.h"
#include "engine/expression_text.h"

namespace rokuro {

namespace {

// A `}` inside the statement's text, outside quoted text: the statement runs on past the end of its
// block, which happens when the `;` before that `}` is missing. -1 when there is none.
Position SwallowedBrace(std::string_view text, const StatementShape& shape) {
  for (Position p = shape.at; p < shape.stop;) {
    const unsigned char c = ByteAt(text, p);
    if (c == '}') return p;
    p = c == '"' ? SkipQuoted(text, p) : Step(text, p);
  }
  return -1;
}

StatementKind Classify(std::string_view text, const StatementShape& shape, uint8_t place, const CommandIndex& commands,
                       AssignmentShape& assignment) {
  if (shape.name.empty()) return StatementKind::kEmpty;
  // Commands are looked for before keywords and assignments.
  if (commands.Find(shape.name, place)) return StatementKind::kCommand;
  if (shape.keyword != Keyword::kNone) {
    if (KeywordInCreate(shape.keyword)) return StatementKind::kBlock;
    return place == kRunTime ? StatementKind::kKeyword : StatementKind::kKeywordInCreate;
  }
  assignment = ReadAssignment(text, shape.at);
  // Too long for the assignment's buffer: an assignment is reported as such, anything else is still
  // no command of this place.
  if (assignment.tooLong) {
    return commands.Empty() || WrittenAsAssignment(shape.text) ? StatementKind::kEmpty : StatementKind::kNothing;
  }
  if (assignment.isAssignment) {
    // `Name(a=1)` is an element assignment only when no command has that name.
    return commands.Empty() && assignment.element ? StatementKind::kUncertain : StatementKind::kAssignment;
  }
  return commands.Empty() ? StatementKind::kUncertain : StatementKind::kNothing;
}

void Insert(NameSet& names, std::string_view name) {
  if (!name.empty()) names.insert(name);
}

// Blocks open around each statement of a section, counted over its braces in one pass.
void CountDepths(std::string_view text, const ScriptSection& section, std::vector<InventoryStatement>& statements) {
  std::vector<InventoryStatement*> inOrder;
  for (InventoryStatement& statement : statements) inOrder.push_back(&statement);
  std::sort(inOrder.begin(), inOrder.end(), [](auto* a, auto* b) { return a->shape.at < b->shape.at; });
  int depth = 0;
  Position p = section.brace + 1;
  for (InventoryStatement* statement : inOrder) {
    while (p < statement->shape.at) {
      const unsigned char c = ByteAt(text, p);
      if (c == '"') {
        p = SkipQuoted(text, p);
        continue;
      }
      depth += c == '{' ? 1 : c == '}' ? -1 : 0;
      p = Step(text, p);
    }
    statement->depth = std::max(depth, 0);
  }
}

// `x=1` and `if(x>0){` on two lines without `;` between them read as one statement that a `{`
// follows: the `;` is missing before the block statement, where a source line starts.
void ReportBraceWithoutBlock(CheckContext& context, const StatementShape& shape) {
  const std::string_view text = context.Text();
  for (Position p = shape.at; (p = context.LineStartIn(p + 1, shape.stop)) >= 0;) {
    const Keyword keyword = KeywordOf(CommandName(text.substr(p, shape.stop - p)));
    if (keyword == Keyword::kLoop || keyword == Keyword::kIf) {
      context.Report(p, Problem::kMissingSemicolonBefore, std::string(CommandName(text.substr(p, shape.stop - p))));
      return;
    }
  }
  context.Report(shape.stop, Problem::kBraceWithoutBlock, Shown(shape.name));
}

void ReadStatements(CheckContext& context, ScriptInventory& inventory) {
  const std::string_view text = context.Text();
  std::vector<bool> seen(text.size() + 1);  // by position: a statement is kept once
  for (const ScriptSection& section : context.Outline().sections) {
    Insert(inventory.sectionNames, section.name);
    InventorySection& entry = inventory.sections.emplace_back(InventorySection{&section, kRunTime, false, {}});
    VisitStatements(text, section.brace, [&](const StatementShape& shape) {
      if (shape.blockEnd || shape.tooLong || shape.stop <= shape.at) return;
      if (seen[shape.at]) return;
      seen[shape.at] = true;
      if (context.Checked().Repaired(shape.at, shape.stop)) return;  // where it ends is a guess
      // Cut short by a NUL byte, which is reported: the run-time's text ends there.
      if (static_cast<size_t>(shape.stop) < text.size() && text[shape.stop] == '\0') return;
      if (const Position brace = SwallowedBrace(text, shape); brace >= 0) {
        context.Report(brace, Problem::kMissingSemicolon);
        return;
      }
      if (shape.stop > section.end) return;
      // The dispatcher's assignment would read on through the `{` to the next `;`.
      const bool block = shape.keyword == Keyword::kLoop || shape.keyword == Keyword::kIf;
      if (!block && ByteAt(text, shape.stop) == '{') {
        ReportBraceWithoutBlock(context, shape);
        return;
      }
      entry.statements.push_back({shape, StatementKind::kEmpty, {}, 0});
    });
    CountDepths(text, section, entry.statements);
  }
}

// The letters of a command's arguments in any place: what a statement names does not depend on
// where it stands.
std::string_view AnyKinds(const CommandIndex& commands, std::string_view name) {
  const CommandRow* row = commands.AnyRow(name);
  return row && row->kinds ? row->kinds : std::string_view();
}

// Each argument whose letter says it gives a thing its name.
void ReadGivenNames(ScriptInventory& inventory, const StatementShape& shape, std::string_view kinds) {
  for (size_t n = 0; n < kinds.size(); ++n) {
    const std::string_view name = TextArg(shape.args, static_cast<int>(n));
    switch (kinds[n]) {
      case 'C': Insert(inventory.controls, name); break;
      case 'W': Insert(inventory.waveBuffers, name); break;
      case 'M':  // a separator shows the menu's first text argument and runs nothing
        if (TextArg(shape.args, 0) != kMenuSeparator) Insert(inventory.menuItems, name);
        break;
      case 'V': {  // its rows and columns are the two arguments after it
        Insert(inventory.variables, name);
        const std::optional<double> rows = ConstantValue(ArgumentPiece(shape.args, static_cast<int>(n) + 1));
        const std::optional<double> columns = ConstantValue(ArgumentPiece(shape.args, static_cast<int>(n) + 2));
        std::optional<ArrayShape> shapeOf;
        if (rows && columns && DataSizeError(ToInt32(*rows), ToInt32(*columns)) == kNoError) {
          shapeOf = ArrayShape{static_cast<uint32_t>(ToInt32(*rows)), static_cast<uint32_t>(ToInt32(*columns))};
        }
        // An array declared twice has no one shape (the second Data is refused, and reported).
        const auto [at, added] = inventory.arrays.try_emplace(name, shapeOf);
        if (!added) at->second.reset();
        break;
      }
      default: break;
    }
  }
}

// Controls and dialog boxes first: a dialog's name decides which section is its CREATE.
void ReadWindows(ScriptInventory& inventory, const CommandIndex& commands) {
  for (const InventorySection& section : inventory.sections) {
    for (const InventoryStatement& statement : section.statements) {
      ReadGivenNames(inventory, statement.shape, AnyKinds(commands, statement.shape.name));
    }
  }
  for (const InventorySection& section : inventory.sections) {
    for (const InventoryStatement& statement : section.statements) {
      const std::string_view kinds = AnyKinds(commands, statement.shape.name);
      for (size_t n = 0; n < kinds.size(); ++n) {
        if (kinds[n] != 'd') continue;
        const std::string_view name = TextArg(statement.shape.args, static_cast<int>(n));
        if (MayBeResolved(inventory, name)) inventory.dialogNamesVary = true;
        Insert(inventory.dialogs, name);
      }
    }
  }
}

bool IsDialogCreate(const ScriptInventory& inventory, std::string_view name) {
  if (name.size() <= events::kCreate.size() || !name.ends_with(events::kCreate)) return false;
  return inventory.dialogNamesVary || inventory.dialogs.contains(name.substr(0, name.size() - events::kCreate.size()));
}

void PlaceSections(ScriptInventory& inventory) {
  bool mainSeen = false;
  for (InventorySection& section : inventory.sections) {
    const std::string_view name = section.section->name;
    if (name == events::kCreate) {
      section.place = kCreate;
      section.mainCreate = !mainSeen;
      mainSeen = true;
    } else if (IsDialogCreate(inventory, name)) {
      section.place = kDialogCreate;
    }
  }
}

void ReadKindsAndNames(std::string_view text, const CommandIndex& commands, ScriptInventory& inventory) {
  for (InventorySection& section : inventory.sections) {
    for (InventoryStatement& statement : section.statements) {
      const StatementShape& shape = statement.shape;
      statement.kind = Classify(text, shape, section.place, commands, statement.assignment);
      if (statement.kind == StatementKind::kAssignment && !statement.assignment.element) {
        Insert(inventory.variables, statement.assignment.name);
      }
      if (shape.keyword == Keyword::kCall && statement.kind != StatementKind::kCommand) {
        Insert(inventory.called, TextArg(shape.args, 0));
      }
      if (section.place != kRunTime && statement.kind == StatementKind::kCommand && shape.name == "SetTimer") {
        Insert(inventory.timed, section.section->name);
      }
    }
  }
}

}  // namespace

ScriptInventory TakeInventory(CheckContext& context, const CommandIndex& commands) {
  ScriptInventory inventory;
  inventory.namesKnown = commands.GivesNames();
  ReadStatements(context, inventory);
  ReadWindows(inventory, commands);
  PlaceSections(inventory);
  ReadKindsAndNames(context.Text(), commands, inventory);
  return inventory;
}

bool MayBeResolved(const ScriptInventory& inventory, std::string_view text) {
  return text == "FILE_NAME" || inventory.controls.contains(text);
}

}  // namespace rokuro
