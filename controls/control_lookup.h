// Finding controls by name, the kind families the commands accept, and text resolution.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/control_table.h"
#include "engine/limits.h"  // kResolvedTextLimit

namespace rokuro {

inline constexpr int kNoControl = -1;
inline constexpr int kFileNameMark = -2;  // "FILE_NAME" when no control has that name

// The first record with exactly this name (whole string, byte for byte), or kNoControl; no error.
int FindControlQuietly(std::string_view name);
// Control lookup: the first record with this name; kFileNameMark for "FILE_NAME" when none has it;
// otherwise kNoControl with error 24.
int FindControl(std::string_view name);
// The record a command acts on, or nullptr with error 24. FILE_NAME, when no control has that name,
// reaches no control and sets error 24 too.
ControlRecord* FindControlRecord(std::string_view name);

// The ranges of kinds that commands accept; a control outside a command's family is error 26.
enum class KindFamily {
  kButton,          // 0 to 29
  kMarkButton,      // 10 to 29: radio buttons and check boxes
  kCombo,           // 30 to 39
  kComboOrList,     // 30 to 49
  kScrollBar,       // 70 to 79
  kEdit,            // 100 and above
  kSingleLineEdit,  // exactly 101
};
bool InFamily(int32_t kind, KindFamily family);

// FindControlRecord, then the family test: the record, or nullptr with error 24 or 26 set.
ControlRecord* FindInFamily(std::string_view name, KindFamily family);
// `"name" is of kind 60`: the detail of error 26.
std::string KindDetail(const ControlRecord& record);

// Text resolution by control: when a control has this name, true, and `text` becomes the text of a
// single-line edit box (at most 511 bytes) or the name as written for any other kind. False when no
// control has the name; the host then tries FILE_NAME.
bool ResolveControlText(std::string_view name, std::string& text);

}  // namespace rokuro
