// Lookup runs from the first record, so of several controls with one name only the first is reached,
// and a dialog's control named like a main-window control is not reached at all.
#include "controls/control_lookup.h"

#include <algorithm>

#include "controls/edit_text.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/script_text.h"

namespace rokuro {

int FindControlQuietly(std::string_view name) {
  const int count = std::clamp(controls.count, 0, kMaxControls);
  for (int i = 0; i < count; ++i) {
    if (controls.records[i].name == name) return i;
  }
  return kNoControl;
}

int FindControl(std::string_view name) {
  const int index = FindControlQuietly(name);
  if (index != kNoControl) return index;
  if (name == "FILE_NAME") return kFileNameMark;
  SetError(kErrNoControl, "\"" + std::string(name) + "\"");
  return kNoControl;
}

// The FILE_NAME mark stands for no control; a command that needs one fails as for any missing name.
ControlRecord* FindControlRecord(std::string_view name) {
  const int index = FindControl(name);
  if (index == kFileNameMark) SetError(kErrNoControl, "\"FILE_NAME\"");
  return index >= 0 ? &controls.records[index] : nullptr;
}

bool InFamily(int32_t kind, KindFamily family) {
  switch (family) {
    case KindFamily::kButton: return kind >= 0 && kind <= 29;
    case KindFamily::kMarkButton: return kind >= 10 && kind <= 29;
    case KindFamily::kCombo: return kind >= 30 && kind <= 39;
    case KindFamily::kComboOrList: return kind >= 30 && kind <= 49;
    case KindFamily::kScrollBar: return kind >= 70 && kind <= 79;
    case KindFamily::kEdit: return kind >= 100;
    case KindFamily::kSingleLineEdit: return kind == kSingleLineEdit;
  }
  return false;
}

std::string KindDetail(const ControlRecord& record) {
  return "\"" + record.name + "\" is of kind " + std::to_string(record.kind);
}

ControlRecord* FindInFamily(std::string_view name, KindFamily family) {
  ControlRecord* record = FindControlRecord(name);
  if (record && !InFamily(record->kind, family)) {
    SetError(kErrControlKind, KindDetail(*record));
    return nullptr;
  }
  return record;
}

bool ResolveControlText(std::string_view name, std::string& text) {
  const int index = FindControlQuietly(name);
  if (index == kNoControl) return false;
  const ControlRecord& record = controls.records[index];
  text = record.kind == kSingleLineEdit ? CutText(EditBytes(record), kResolvedTextLimit) : std::string(name);
  return true;
}

}  // namespace rokuro
