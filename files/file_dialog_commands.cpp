// OpenFileReadDlg, OpenFileWriteDlg, FileNameDlgR and FileNameDlgW: the file dialogs, whose outcome
// (-1 failed, 0 cancelled, 1 chosen) is both the value and ANSWER.
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/script_text.h"
#include "files/byte_file.h"
#include "files/command_groups.h"
#include "files/file_filters.h"
#include "files/file_state.h"
#include "platform/window.h"
#include "platform/file_dialog.h"

namespace rokuro {

namespace {

void SetOutcome(Call& call, double outcome) {
  call.Result(outcome);
  engine.system.answer = outcome;
}

std::optional<std::string> AskFileName(Window* window, FileDialogKind kind, const std::string& title,
                                       std::span<const FileFilter> filters) {
  QStringList nameFilters;
  for (const FileFilter& filter : filters) nameFilters << NameFilter(filter.description, filter.pattern);
  QWidget* owner = window ? window->frame.data() : nullptr;
  return ShowFileDialog(owner, kind, CutText(title, kDialogTitleLimit), nameFilters);
}

template <FileDialogKind kind, ByteFileMode mode>
void OpenFileDialog(Call& call) {
  SetOutcome(call, -1);
  if (ByteFileIsOpen()) {
    call.Fail(kErrFileBusy);
    return;
  }
  const std::optional<std::string> chosen = AskFileName(call.window, kind, call.ResolvedText(0), OpenFileFilters());
  if (!chosen) {
    SetOutcome(call, 0);
    return;
  }
  if (OpenAndRecord(call, *chosen, mode)) SetOutcome(call, 1);
}

template <FileDialogKind kind>
void FileNameDialog(Call& call) {
  SetOutcome(call, -1);
  if (ByteFileIsOpen()) {
    call.Fail(kErrFileBusy);
    return;
  }
  const std::string title = call.ResolvedText(0);
  const std::string filterText = CutText(call.ResolvedText(1), kFilterTextLimit);
  int32_t numbers[3] = {};  // only argument 2, the filter code, is a number
  call.Ints(2, 2, numbers);
  if (ErrorPending()) return;
  const int32_t code = numbers[2];

  std::vector<FileFilter> filters;
  if (code > 0) {
    CodedFilters coded = FiltersForCode(code);
    // The dialog still shows the entries before the bad digit; the section stops after it.
    if (!coded.valid) call.Fail(kErrRange);
    filters = std::move(coded.entries);
  } else {
    filters = ParseFilterText(filterText);
  }

  const std::optional<std::string> chosen = AskFileName(call.window, kind, title, filters);
  if (!chosen) {
    SetOutcome(call, 0);
    return;
  }
  // A chosen path longer than the current file name can hold is refused rather than cut.
  if (!SetCurrentFileName(*chosen)) {
    call.Fail(kErrTooLong);
    return;
  }
  SetOutcome(call, 1);
}

// Each dialog runs as a statement and as a value function.
constexpr uint8_t kEitherWay = kRunTime | kValueFunction;

constexpr CommandRow kFileDialogCommands[] = {
    {"OpenFileReadDlg", OpenFileDialog<FileDialogKind::kOpen, ByteFileMode::kRead>, kEitherWay, {1, 1}, "r"},
    {"OpenFileWriteDlg", OpenFileDialog<FileDialogKind::kSave, ByteFileMode::kWrite>, kEitherWay, {1, 1}, "r"},
    {"FileNameDlgR", FileNameDialog<FileDialogKind::kOpen>, kEitherWay, {3, 3}, "rrn"},
    {"FileNameDlgW", FileNameDialog<FileDialogKind::kSave>, kEitherWay, {3, 3}, "rrn"},
};

}  // namespace

std::span<const CommandRow> FileDialogCommands() { return kFileDialogCommands; }

}  // namespace rokuro
