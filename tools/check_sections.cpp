// Sections that nothing runs. The run-time runs a section for an event of the main window or of a
// dialog box (the dialog's name, then the event's), for a control or menu item of its name, and for
// a call; of several sections with one name it finds the first.
#include "check_rules.h"

#include <algorithm>
#include <string>

namespace rokuro {

namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class SectionChecker {
 public:
  SectionChecker(CheckContext& context, const ScriptInventory& inventory) : context_(context), inventory_(inventory) {}

  void Run() {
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

 private:
  // Empty when something can run the section.
  std::string WhyNeverRun(std::string_view name) const {
    if (inventory_.called.contains(name) || inventory_.controls.contains(name) || inventory_.menuItems.contains(name)) {
      return {};
    }
    if (name == "TIMER") return Timed("CREATE") ? std::string() : "TIMER: CREATE sets no timer with SetTimer";
    if (Contains(MainEvents(), name)) return {};
    for (const std::string_view dialog : inventory_.dialogs) {
      if (!name.starts_with(dialog)) continue;
      const std::string_view event = name.substr(dialog.size());
      if (event == "TIMER") {
        const std::string create = std::string(dialog) + "CREATE";
        if (Timed(create)) return {};
        return Shown(name) + ": " + Shown(create) + " sets no timer with SetTimer";
      }
      if (Contains(DialogEvents(), event)) return {};
    }
    if (inventory_.dialogNamesVary) {
      for (const std::string_view event : DialogEvents()) {
        if (name.size() > event.size() && name.ends_with(event)) return {};
      }
    }
    return Shown(name) + ": no event, control or menu item has this name, and no call names it";
  }

  bool Timed(std::string_view create) const { return inventory_.timed.contains(create); }

  CheckContext& context_;
  const ScriptInventory& inventory_;
};

}  // namespace

void CheckSections(CheckContext& context, const ScriptInventory& inventory) { SectionChecker(context, inventory).Run(); }

}  // namespace rokuro
