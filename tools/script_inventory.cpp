// One walk over every section's statements, then the names, places and kinds that the rules need.
#include "script_inventory.h"

#include "engine/argument_text.h"

namespace rokuro {

namespace {

// The sections the host runs for the main window's events (host/event_dispatch.cpp, client_area.cpp).
constexpr std::string_view kMainEvents[] = {
    "CREATE",      "INIT",          "PAINT",       "SIZE",        "MOVE",          "SETFOCUS",
    "KILLFOCUS",   "CLOSE",         "KEYDOWN",     "KEYUP",       "CHARDOWN",      "TIMER",
    "MOUSEMOVE",   "LBUTTONDOWN",   "LBUTTONUP",   "LBUTTONDBLCLK", "RBUTTONDOWN", "RBUTTONUP",
    "RBUTTONDBLCLK", "MBUTTONDOWN", "MBUTTONUP",   "MBUTTONDBLCLK", "HSCROLLBAR",  "VSCROLLBAR",
};

// A dialog box raises the same events except the window's own scroll bars (host/dialog_box.cpp).
constexpr std::string_view kDialogEvents[] = {
    "CREATE",      "INIT",          "PAINT",       "SIZE",        "MOVE",          "SETFOCUS",
    "KILLFOCUS",   "CLOSE",         "KEYDOWN",     "KEYUP",       "CHARDOWN",      "TIMER",
    "MOUSEMOVE",   "LBUTTONDOWN",   "LBUTTONUP",   "LBUTTONDBLCLK", "RBUTTONDOWN", "RBUTTONUP",
    "RBUTTONDBLCLK", "MBUTTONDOWN", "MBUTTONUP",   "MBUTTONDBLCLK",
};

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

// A `=` outside quoted text and parentheses: what the author means as an assignment.
bool HasAssignmentSign(const StatementShape& shape) {
  int depth = 0;
  for (size_t i = 0; i < shape.text.size(); ++i) {
    const char c = shape.text[i];
    if (c == '"') {
      const size_t close = shape.text.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '=' && depth == 0) return true;
  }
  return false;
}

StatementKind Classify(std::string_view text, const StatementShape& shape, uint8_t place,
                       const CommandIndex& commands, AssignmentShape& assignment) {
  if (shape.name.empty()) return StatementKind::kEmpty;
  // Commands are looked for before keywords and assignments.
  if (commands.Find(shape.name, place)) return StatementKind::kCommand;
  switch (shape.keyword) {
    case Keyword::kLoop:
    case Keyword::kIf: return StatementKind::kBlock;
    case Keyword::kCall:
    case Keyword::kReturn:
    case Keyword::kEnd: return place == kRunTime ? StatementKind::kKeyword : StatementKind::kKeywordInCreate;
    case Keyword::kNone: break;
  }
  assignment = ReadAssignment(text, shape.at);
  // Too long for the assignment's buffer: an assignment is reported as such, anything else is still
  // no command of this place.
  if (assignment.tooLong) return commands.Empty() || HasAssignmentSign(shape) ? StatementKind::kEmpty : StatementKind::kNothing;
  if (assignment.isAssignment) {
    // `Name(a=1)` is an element assignment only when no command has that name.
    return commands.Empty() && assignment.element ? StatementKind::kUncertain : StatementKind::kAssignment;
  }
  return commands.Empty() ? StatementKind::kUncertain : StatementKind::kNothing;
}

bool Names(const InventoryStatement& statement, std::string_view command) {
  return statement.shape.name == command && statement.kind != StatementKind::kAssignment;
}

void Insert(NameSet& names, std::string_view name) {
  if (!name.empty()) names.insert(name);
}

void ReadStatements(CheckContext& context, ScriptInventory& inventory) {
  const std::string_view text = context.Text();
  std::unordered_set<Position> seen;
  for (const ScriptSection& section : context.Outline().sections) {
    InventorySection& entry = inventory.sections.emplace_back(InventorySection{&section, kRunTime, false, {}});
    VisitStatements(text, section.brace, [&](const StatementShape& shape) {
      if (shape.blockEnd || shape.tooLong || shape.stop <= shape.at) return;
      if (!seen.insert(shape.at).second) return;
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
        context.Report(shape.stop, Problem::kBraceWithoutBlock, Shown(shape.name));
        return;
      }
      entry.statements.push_back({shape, StatementKind::kEmpty, {}});
    });
  }
}

// Controls and dialog boxes first: a dialog's name decides which section is its CREATE.
void ReadWindows(ScriptInventory& inventory) {
  for (const InventorySection& section : inventory.sections) {
    for (const InventoryStatement& statement : section.statements) {
      if (statement.shape.name == "CreateControl") Insert(inventory.controls, TextArg(statement.shape.args, 2));
    }
  }
  for (const InventorySection& section : inventory.sections) {
    for (const InventoryStatement& statement : section.statements) {
      if (statement.shape.name != "DlgBox") continue;
      const std::string_view name = TextArg(statement.shape.args, 0);
      // Text resolution replaces the name of a single-line edit box, and FILE_NAME.
      if (name == "FILE_NAME" || inventory.controls.contains(name)) inventory.dialogNamesVary = true;
      Insert(inventory.dialogs, name);
    }
  }
}

bool IsDialogCreate(const ScriptInventory& inventory, std::string_view name) {
  constexpr std::string_view kCreateEvent = "CREATE";
  if (name.size() <= kCreateEvent.size() || !name.ends_with(kCreateEvent)) return false;
  return inventory.dialogNamesVary || inventory.dialogs.contains(name.substr(0, name.size() - kCreateEvent.size()));
}

void PlaceSections(ScriptInventory& inventory) {
  bool mainSeen = false;
  for (InventorySection& section : inventory.sections) {
    const std::string_view name = section.section->name;
    if (name == "CREATE") {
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
      if (Names(statement, "Data")) Insert(inventory.variables, TextArg(shape.args, 0));
      if (Names(statement, "PopupMenu")) Insert(inventory.menuItems, TextArg(shape.args, 0));
      if (Names(statement, "PopupMenuEX")) Insert(inventory.menuItems, TextArg(shape.args, 1));
      if (Names(statement, "SetTimer") && section.place != kRunTime) Insert(inventory.timed, section.section->name);
    }
  }
}

}  // namespace

ScriptInventory TakeInventory(CheckContext& context, const CommandIndex& commands) {
  ScriptInventory inventory;
  ReadStatements(context, inventory);
  ReadWindows(inventory);
  PlaceSections(inventory);
  ReadKindsAndNames(context.Text(), commands, inventory);
  return inventory;
}

std::span<const std::string_view> DialogEvents() { return kDialogEvents; }
std::span<const std::string_view> MainEvents() { return kMainEvents; }

}  // namespace rokuro
