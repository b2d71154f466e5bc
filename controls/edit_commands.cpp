// The edit-box commands. Texts go in by edit insertion, so that they build up at the caret; positions
// and lengths are byte offsets of the code page 932 text, a line end counting as 13, 10.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/command_arguments.h"
#include "controls/control_commands.h"
#include "controls/control_lookup.h"
#include "controls/edit_text.h"
#include "engine/command_table.h"
#include "engine/error_number.h"
#include "engine/number_text.h"

namespace rokuro {

namespace {

inline constexpr size_t kEditDataTextLimit = 511;  // GetEditData reads this much of the text

// The edit box named by argument 0, when no error is pending.
ControlRecord* EditBox(Call& call) {
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kEdit);
  return record && !ErrorPending() ? record : nullptr;
}

void SetEditText(Call& call) {
  const std::string text = ResolvedTextArgument(call, 1);
  if (ControlRecord* record = EditBox(call)) InsertIntoEdit(*record, text);
}

// The one byte code modulo 256. A code whose low byte is 0 inserts nothing, which still replaces a
// selection.
void SetEditCode(Call& call) {
  const char byte = static_cast<char>(call.Int(1) & 0xFF);
  if (ControlRecord* record = EditBox(call)) InsertIntoEdit(*record, std::string_view(&byte, byte != 0 ? 1 : 0));
}

void SetEditCodeRet(Call& call) {
  if (ControlRecord* record = EditBox(call)) InsertIntoEdit(*record, "\r\n");
}

// The number text is not cut to a field: every digit asked for is written.
void SetEditData(Call& call) {
  const double value = call.Real(1);
  const int32_t decimals = call.Int(2);
  if (ControlRecord* record = EditBox(call)) InsertIntoEdit(*record, NumberText(value, decimals));
}

// Lower-case digits, no prefix; a negative value as the eight digits of its two's complement.
void SetEditData16(Call& call) {
  const uint32_t value = static_cast<uint32_t>(call.Int(1));
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%x", value);
  if (ControlRecord* record = EditBox(call)) InsertIntoEdit(*record, std::string_view(text, length));
}

bool IsDigit(std::string_view text, size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }

// The number the text begins with, read as strtod reads it in the C locale: leading blanks, a sign,
// digits with an optional fraction, an optional exponent (e or E, and d or D as this run-time's
// strtod takes them). No digits give 0; hexadecimal, "inf" and "nan" are no numbers here.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  for (; IsDigit(text, i); ++i, anyDigit = true) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; IsDigit(text, i); ++i, anyDigit = true) number += text[i];
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (IsDigit(text, j)) {
      for (; IsDigit(text, j); ++j) exponent += text[j];
      number += exponent;
    }
  }
  // The text holds only digits, a sign, a point and an exponent, so the locale's decimal point is
  // the one thing to fix.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, cLocale);
}

void GetEditData(Call& call) {
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kSingleLineEdit);
  if (!record || ErrorPending()) return;
  call.Result(LeadingNumber(std::string_view(EditBytes(*record)).substr(0, kEditDataTextLimit)));
}

// Lengths and positions count the whole text, however long; none wraps at 16 bits.
void GetEditLength(Call& call) {
  if (ControlRecord* record = EditBox(call)) call.Result(static_cast<double>(EditBytes(*record).size()));
}

// Bytes 128 to 255 read as -128 to -1.
void GetEditCode(Call& call) {
  const int32_t position = call.Int(1);
  ControlRecord* record = EditBox(call);
  if (!record) return;
  const std::string text = EditBytes(*record);
  if (position < 0 || static_cast<size_t>(position) >= text.size()) {
    call.Fail(kErrRange,
              "position " + std::to_string(position) + " in a text of " + std::to_string(text.size()) + " bytes");
    return;
  }
  call.Result(static_cast<int8_t>(text[position]));
}

// Bytes first .. last of the source, both included, go into the destination; a last past the end
// means the end. Source and destination may be one box.
void GetEditText(Call& call) {
  int32_t range[3] = {};
  call.Ints(1, 2, range);
  ControlRecord* source = FindControlRecord(call.Text(0));
  ControlRecord* destination = FindControlRecord(call.Text(3));
  if (!source || !destination) return;
  if (!InFamily(source->kind, KindFamily::kEdit) || !InFamily(destination->kind, KindFamily::kEdit)) {
    call.Fail(kErrControlKind, KindDetail(InFamily(source->kind, KindFamily::kEdit) ? *destination : *source));
    return;
  }
  const int64_t first = range[1];
  int64_t last = range[2];
  if (last < first || first < 0) {
    call.Fail(kErrRange, "bytes " + std::to_string(first) + " to " + std::to_string(last));
    return;
  }
  if (ErrorPending()) return;
  const std::string text = EditBytes(*source);
  const int64_t length = static_cast<int64_t>(text.size());
  if (first >= length) return;
  last = std::min(last, length - 1);
  InsertIntoEdit(*destination, std::string_view(text).substr(first, last - first + 1));
}

// 1 when the box's bytes from the position on begin with the text. A position outside the text
// (negative ones too) or an empty text gives 0.
void CompEditText(Call& call) {
  const int32_t position = call.Int(1);
  const std::string wanted = ResolvedTextArgument(call, 2);
  ControlRecord* record = EditBox(call);
  if (!record) return;
  const std::string text = EditBytes(*record);
  if (position < 0 || static_cast<size_t>(position) >= text.size() || wanted.empty()) return;
  call.Result(std::string_view(text).substr(position).starts_with(wanted) ? 1 : 0);
}

// Steps a character at a time from the start, so a match that would begin on the second byte of a
// double-byte character is not found. A negative start, like an empty text, finds nothing: -1.
void SearchEditText(Call& call) {
  const int32_t start = call.Int(1);
  const std::string wanted = ResolvedTextArgument(call, 2);
  ControlRecord* record = EditBox(call);
  if (!record) return;
  call.Result(-1);
  const std::string text = EditBytes(*record);
  if (start < 0 || wanted.empty() || static_cast<size_t>(start) + wanted.size() > text.size()) return;
  const std::string_view bytes = text;
  for (size_t p = static_cast<size_t>(start); p < bytes.size();
       p += IsLeadByte(static_cast<unsigned char>(bytes[p])) ? 2 : 1) {
    if (bytes.substr(p).starts_with(wanted)) {
      call.Result(static_cast<double>(p));
      return;
    }
  }
}

// The selection by the box's own rules: a start below 0 first selects everything; then a start of
// -1 ends the selection where it ends (the end of the text), and any other start and end count as
// unsigned positions, so that negative ones and ones past the end mean the end of the text. Start
// and end may come in either order; the caret goes to the end.
void SetEditCursol(Call& call) {
  int32_t values[3] = {};
  call.Ints(1, 2, values);
  ControlRecord* record = EditBox(call);
  if (!record) return;
  const int64_t length = static_cast<int64_t>(EditBytes(*record).size());
  const auto position = [length](int32_t value) { return std::min<int64_t>(static_cast<uint32_t>(value), length); };
  const int32_t start = values[1], end = values[2];
  if (start < 0) SelectEditBytes(*record, 0, length);
  if (start == -1) {
    DeselectEdit(*record);
  } else {
    SelectEditBytes(*record, position(start), position(end));
  }
  ScrollToEditCaret(*record);
}

void GetEditCursolStart(Call& call) {
  if (ControlRecord* record = EditBox(call)) call.Result(static_cast<double>(EditSelection(*record).start));
}

void GetEditCursolEnd(Call& call) {
  if (ControlRecord* record = EditBox(call)) call.Result(static_cast<double>(EditSelection(*record).end));
}

// Any change counts, by the user or by program, until SetEditNoChange; undoing one does not clear it.
void GetEditChange(Call& call) {
  if (ControlRecord* record = EditBox(call)) call.Result(record->modified ? 1 : 0);
}

void SetEditNoChange(Call& call) {
  if (ControlRecord* record = EditBox(call)) record->modified = false;
}

// The clipboard operations in the order they run; a control that is no edit box takes nothing and
// sets no error; a missing name is error 24.
template <EditOperationCode... codes>
void EditClipboardCommand(Call& call) {
  const ControlRecord* record = FindControlRecord(call.Text(0));
  if (record && InFamily(record->kind, KindFamily::kEdit)) (RunEditOperation(*record, codes), ...);
}

const CommandRow kEditCommands[] = {
    {"SetEditText", SetEditText, kRunTime, {2, 2}, "cr"},
    {"SetEditCode", SetEditCode, kRunTime, {2, 2}, "cn"},
    {"SetEditCodeRet", SetEditCodeRet, kRunTime, {1, 1}, "c"},
    {"SetEditData", SetEditData, kRunTime, {3, 3}, "cnn"},
    {"SetEditData16", SetEditData16, kRunTime, {2, 2}, "cn"},
    {"GetEditData", GetEditData, kRunTime | kValueFunction, {1, 1}, "c"},
    {"GetEditLength", GetEditLength, kRunTime | kValueFunction, {1, 1}, "c"},
    {"GetEditCode", GetEditCode, kRunTime | kValueFunction, {2, 2}, "cn"},
    {"GetEditText", GetEditText, kRunTime, {4, 4}, "cnnc"},
    {"CompEditText", CompEditText, kRunTime | kValueFunction, {3, 3}, "cnr"},
    {"SearchEditText", SearchEditText, kRunTime | kValueFunction, {3, 3}, "cnr"},
    {"SetEditCursol", SetEditCursol, kRunTime, {3, 3}, "cnn"},
    {"GetEditCursolStart", GetEditCursolStart, kRunTime | kValueFunction, {1, 1}, "c"},
    {"GetEditCursolEnd", GetEditCursolEnd, kRunTime | kValueFunction, {1, 1}, "c"},
    {"GetEditChange", GetEditChange, kRunTime | kValueFunction, {1, 1}, "c"},
    {"SetEditNoChange", SetEditNoChange, kRunTime, {1, 1}, "c"},
    {"ClipEdit", EditClipboardCommand<kEditCopy>, kRunTime, {1, 1}, "c"},
    {"CutEdit", EditClipboardCommand<kEditCut>, kRunTime, {1, 1}, "c"},
    {"PasteEdit", EditClipboardCommand<kEditPaste>, kRunTime, {1, 1}, "c"},
    {"ClearEdit", EditClipboardCommand<kEditClear>, kRunTime, {1, 1}, "c"},
    {"AllSelectEdit", EditClipboardCommand<kEditSelectAll>, kRunTime, {1, 1}, "c"},
    {"UndoEdit", EditClipboardCommand<kEditUndo>, kRunTime, {1, 1}, "c"},
    {"AllClearEdit", EditClipboardCommand<kEditSelectAll, kEditClear>, kRunTime, {1, 1}, "c"},
    {"AllClipEdit", EditClipboardCommand<kEditSelectAll, kEditCopy>, kRunTime, {1, 1}, "c"},
};

}  // namespace

std::span<const CommandRow> EditCommandRows() { return kEditCommands; }

}  // namespace rokuro
