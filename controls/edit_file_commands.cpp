// ReadFileToEdit and WriteFileFromEdit: an edit box's whole text from and to the open byte file, as
// raw bytes.
#include <cstdint>
#include <span>
#include <string>

#include "controls/command_arguments.h"
#include "controls/control_commands.h"
#include "controls/control_lookup.h"
#include "controls/edit_text.h"
#include "engine/command_table.h"
#include "engine/error_number.h"
#include "files/byte_file.h"

namespace rokuro {

namespace {

// The open file is tested before the name is looked up.
ControlRecord* EditBoxWithOpenFile(std::string_view args) {
  if (!ByteFileIsOpen()) {
    SetError(kErrNoOpenFile);
    return nullptr;
  }
  ControlRecord* record = FindInFamily(TextArg(args, 0), KindFamily::kEdit);
  return record && !ErrorPending() ? record : nullptr;
}

// The file's bytes up to the first NUL become the whole text; the file position ends at the end. A
// file open for writing cannot be read: the box and the file position stay as they were.
void ReadFileToEdit(Window*, std::string_view args) {
  ControlRecord* record = EditBoxWithOpenFile(args);
  if (!record || OpenByteFileMode() != ByteFileMode::kRead) return;
  const int64_t length = ByteFileLength();
  if (length < 0) return;
  std::string bytes(static_cast<size_t>(length), '\0');
  bytes.resize(ReadByteFileAt(0, {reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()}));
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  SetEditBytes(*record, bytes);
}

// The whole text, without a NUL, at the file's current position. A file open for reading takes
// nothing, and that is no error; neither is a failed write, which the user is told of.
void WriteFileFromEdit(Window*, std::string_view args) {
  ControlRecord* record = EditBoxWithOpenFile(args);
  if (!record) return;
  const std::string bytes = EditBytes(*record);
  if (!bytes.empty()) WriteByteFileAtCurrent({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

const CommandRow kEditFileCommands[] = {
    {"ReadFileToEdit", ReadFileToEdit, kRunTime, {1, 1}, "c"},
    {"WriteFileFromEdit", WriteFileFromEdit, kRunTime, {1, 1}, "c"},
};

}  // namespace

std::span<const CommandRow> EditFileCommandRows() { return kEditFileCommands; }

}  // namespace rokuro
