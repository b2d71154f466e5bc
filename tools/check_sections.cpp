// Which sections run, and how they call each other. The run-time runs a section for an event of the
// main window or of a dialog box (the dialog's name, then the event's), for a control or menu item of
// its name, and for a call; of several sections with one name it finds the first.
#include "check_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/argument_text.h"
#include "engine/event_names.h"
#include "engine/expression_text.h"

namespace rokuro {

namespace {

bool IsEvent(std::string_view name, bool dialog) {
  return std::ranges::any_of(Events(),
                             [&](const EventName& event) { return event.name == name && (event.dialog || !dialog); });
}

// A call of a section, and whether every path through its section reaches it: it stands in the
// section's own statements, with no `return` or `end` before it.
struct CallSite {
  std::string_view section;
  Position at;
  bool always;
};

// Whether the expression reads the variable `name`.
bool Reads(std::string_view expression, std::string_view name) {
  struct Finder final : ExpressionVisitor {
    std::string_view name;
    bool found = false;
    void Token(std::string_view token, size_t, int) override { found |= token == name; }
    void Call(std::string_view, size_t, std::string_view, int) override {}
  } finder;
  finder.name = name;
  ReadExpression(expression, finder);
  return finder.found;
}

class SectionChecker {
 public:
  SectionChecker(CheckContext& context, const ScriptInventory& inventory) : context_(context), inventory_(inventory) {
    for (const InventorySection& section : inventory_.sections) {
      if (!bySection_.contains(section.section->name)) bySection_[section.section->name] = &section;
    }
  }

  void Run() {
    Unreachable();
    MenuItems();
    ReadCalls();
    EndlessCalls();
    CountersChangedByCalls();
  }

 private:
  void Unreachable() {
    NameSet seen;
    for (const InventorySection& section : inventory_.sections) {
      const std::string_view name = section.section->name;
      if (name.empty()) continue;  // a body with no name before it is reported as braces
      const Position at = context_.At(name);
      if (!seen.insert(name).second) {
        context_.Report(at, Problem::kDuplicateSection, Shown(name));
        continue;
      }
      const std::string why = WhyNeverRun(name);
      if (!why.empty()) context_.Report(at, Problem::kUnreachableSection, why);
    }
  }

  // Empty when something can run the section.
  std::string WhyNeverRun(std::string_view name) const {
    if (inventory_.called.contains(name) || inventory_.controls.contains(name) || inventory_.menuItems.contains(name)) {
      return {};
    }
    if (name == events::kTimer) {
      return Timed(events::kCreate) ? std::string() : "TIMER: CREATE sets no timer with SetTimer";
    }
    if (IsEvent(name, false)) return {};
    for (const std::string_view dialog : inventory_.dialogs) {
      if (!name.starts_with(dialog)) continue;
      const std::string_view event = name.substr(dialog.size());
      if (event == events::kTimer) {
        const std::string create = std::string(dialog) + std::string(events::kCreate);
        if (Timed(create)) return {};
        return Shown(name) + ": " + Shown(create) + " sets no timer with SetTimer";
      }
      if (IsEvent(event, true)) return {};
    }
    if (inventory_.dialogNamesVary) {
      for (const EventName& event : Events()) {
        if (event.dialog && name.size() > event.name.size() && name.ends_with(event.name)) return {};
      }
    }
    return Shown(name) + ": no event, control or menu item has this name, and no call names it";
  }

  bool Timed(std::string_view create) const { return inventory_.timed.contains(create); }

  // A menu item whose section does not exist does nothing when it is chosen.
  void MenuItems() {
    if (!inventory_.namesKnown) return;
    for (const std::string_view item : inventory_.menuItems) {
      if (!inventory_.sectionNames.contains(item))
        context_.Report(context_.At(item), Problem::kMenuItemWithoutSection, '"' + Shown(item) + '"');
    }
  }

  // Every call of a section that exists, by the section it stands in.
  void ReadCalls() {
    for (const InventorySection& section : inventory_.sections) {
      if (bySection_.at(section.section->name) != &section) continue;  // hidden by an earlier one
      std::vector<const InventoryStatement*> inOrder;
      for (const InventoryStatement& statement : section.statements) inOrder.push_back(&statement);
      std::sort(inOrder.begin(), inOrder.end(), [](auto* a, auto* b) { return a->shape.at < b->shape.at; });
      bool leftEarlier = false;
      std::vector<CallSite>& calls = calls_[section.section->name];
      for (const InventoryStatement* statement : inOrder) {
        const StatementShape& shape = statement->shape;
        if (statement->kind != StatementKind::kKeyword) continue;
        if (shape.keyword == Keyword::kReturn || shape.keyword == Keyword::kEnd) leftEarlier = true;
        if (shape.keyword != Keyword::kCall) continue;
        const std::string_view called = TextArg(shape.args, 0);
        if (bySection_.contains(called)) calls.push_back({called, shape.at, !leftEarlier && statement->depth == 0});
      }
    }
  }

  // A section that calls itself through calls that every path reaches opens a block per call until
  // the run-time's 128 are used up (error 19). Cycles are the strongly connected parts of the graph
  // of such calls, found in one pass without recursion (a script may chain any number of calls).
  void EndlessCalls() {
    struct Visit {
      int index = -1, low = 0;
      bool onStack = false;
      int part = -1;
    };
    std::unordered_map<std::string_view, Visit> visits;
    std::vector<std::string_view> stack;
    int counter = 0, parts = 0;
    struct Frame {
      std::string_view section;
      size_t next;  // the next call of the section to follow
    };
    for (const auto& [root, unused] : bySection_) {
      if (visits[root].index >= 0) continue;
      std::vector<Frame> frames{{root, 0}};
      visits[root] = {counter, counter, true, -1};
      ++counter;
      stack.push_back(root);
      while (!frames.empty()) {
        Frame& frame = frames.back();
        const std::vector<CallSite>& calls = calls_[frame.section];
        if (frame.next < calls.size()) {
          const CallSite& call = calls[frame.next++];
          if (!call.always) continue;
          Visit& target = visits[call.section];
          if (target.index < 0) {
            target = {counter, counter, true, -1};
            ++counter;
            stack.push_back(call.section);
            frames.push_back({call.section, 0});
          } else if (target.onStack) {
            Visit& here = visits[frame.section];
            here.low = std::min(here.low, target.index);
          }
          continue;
        }
        const std::string_view done = frame.section;
        frames.pop_back();
        Visit& visit = visits[done];
        if (!frames.empty()) {
          Visit& caller = visits[frames.back().section];
          caller.low = std::min(caller.low, visit.low);
        }
        if (visit.low != visit.index) continue;
        while (true) {
          const std::string_view member = stack.back();
          stack.pop_back();
          visits[member].onStack = false;
          visits[member].part = parts;
          if (member == done) break;
        }
        ++parts;
      }
    }
    for (const auto& [name, calls] : calls_) {
      for (const CallSite& call : calls) {
        if (call.always && visits[call.section].part == visits[name].part) {
          context_.Report(call.at, Problem::kEndlessCall, Shown(call.section));
          break;
        }
      }
    }
  }

  // The variables a section and every section it calls assign as plain variables. Gathered without
  // recursion; a section met again while it is being gathered adds what it has so far.
  const NameSet& AssignedThrough(std::string_view root) {
    if (const auto found = assigned_.find(root); found != assigned_.end()) return found->second;
    struct Frame {
      std::string_view section;
      size_t next;
    };
    std::vector<Frame> frames{{root, 0}};
    assigned_[root] = OwnAssignments(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const std::vector<CallSite>& calls = calls_[frame.section];
      if (frame.next < calls.size()) {
        const std::string_view called = calls[frame.next++].section;
        if (!assigned_.contains(called)) {
          assigned_[called] = OwnAssignments(called);
          frames.push_back({called, 0});
        } else {
          const NameSet& theirs = assigned_[called];
          assigned_[frame.section].insert(theirs.begin(), theirs.end());
        }
        continue;
      }
      const std::string_view done = frame.section;
      frames.pop_back();
      if (!frames.empty()) {
        const NameSet& theirs = assigned_[done];
        assigned_[frames.back().section].insert(theirs.begin(), theirs.end());
      }
    }
    return assigned_[root];
  }

  NameSet OwnAssignments(std::string_view name) const {
    NameSet names;
    for (const InventoryStatement& statement : bySection_.at(name)->statements) {
      if (statement.kind == StatementKind::kAssignment && !statement.assignment.element) {
        names.insert(statement.assignment.name);
      }
    }
    return names;
  }

  // A loop whose body steps a counter (`i=i+1`) and calls a section that assigns that name runs
  // with the counter the called section left. One sweep over each section in text order, keeping the
  // open loops; each statement counts for the innermost few of them, so that deep nesting stays cheap.
  void CountersChangedByCalls() {
    constexpr size_t kLoopsFollowed = 16;
    struct OpenLoop {
      Position end;
      NameSet counters;
      std::vector<const InventoryStatement*> calls;
    };
    const std::string_view text = context_.Text();
    for (const InventorySection& section : inventory_.sections) {
      std::vector<const InventoryStatement*> inOrder;
      for (const InventoryStatement& statement : section.statements) inOrder.push_back(&statement);
      std::sort(inOrder.begin(), inOrder.end(), [](auto* a, auto* b) { return a->shape.at < b->shape.at; });
      std::vector<OpenLoop> open;
      auto close = [&] {
        for (const InventoryStatement* call : open.back().calls) CounterChanged(*call, open.back().counters);
        open.pop_back();
      };
      for (const InventoryStatement* statement : inOrder) {
        while (!open.empty() && open.back().end <= statement->shape.at) close();
        const size_t followed = std::min(open.size(), kLoopsFollowed);
        const AssignmentShape& a = statement->assignment;
        if (statement->kind == StatementKind::kAssignment && !a.element && Reads(a.expression, a.name)) {
          for (size_t k = open.size() - followed; k < open.size(); ++k) open[k].counters.insert(a.name);
        }
        if (statement->kind == StatementKind::kKeyword && statement->shape.keyword == Keyword::kCall) {
          for (size_t k = open.size() - followed; k < open.size(); ++k) open[k].calls.push_back(statement);
        }
        if (statement->kind == StatementKind::kBlock && statement->shape.keyword == Keyword::kLoop) {
          const BlockBounds block = BlockOf(text, statement->shape.at);
          if (block.open < static_cast<Position>(text.size())) open.push_back({block.end, {}, {}});
        }
      }
      while (!open.empty()) close();
    }
  }

  void CounterChanged(const InventoryStatement& call, const NameSet& counters) {
    if (counters.empty()) return;
    const std::string_view called = TextArg(call.shape.args, 0);
    if (!bySection_.contains(called)) return;
    const NameSet& assigned = AssignedThrough(called);
    for (const std::string_view counter : counters) {
      if (!assigned.contains(counter)) continue;
      const std::string who =
          OwnAssignments(called).contains(counter) ? Shown(called) : Shown(called) + ", through a section it calls,";
      context_.Report(call.shape.at, Problem::kCounterChangedByCall, who + " assigns " + Shown(counter));
      return;
    }
  }

  CheckContext& context_;
  const ScriptInventory& inventory_;
  std::unordered_map<std::string_view, const InventorySection*> bySection_;  // the first of each name
  std::unordered_map<std::string_view, std::vector<CallSite>> calls_;
  std::unordered_map<std::string_view, NameSet> assigned_;
};

}  // namespace

void CheckSections(CheckContext& context, const ScriptInventory& inventory) {
  SectionChecker(context, inventory).Run();
}

}  // namespace rokuro
