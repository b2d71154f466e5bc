// ReadFileToEdit and WriteFileFromEdit: an edit box's whole text from and to the open byte file, as
// raw bytes.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/command_arguments.h"
#include "controls/control_commands.h"
#include "controls/control_lookup.h"
#include "controls/edit_text.h"
#include "engine/command_table.h"
#include "engine/error_number.h"
#include "engine/limits.h"
#include "files/byte_file.h"

namespace rokuro {

namespace {

// The open file is tested before the name is looked up.
ControlRecord* EditBoxWithOpenFile(Call& call) {
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return nullptr;
  }
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kEdit);
  return record && !ErrorPending() ? record : nullptr;
}

// Lines of a multi-line box's text as it is read: a line ends with the bytes 13, 10, which may lie
// on both sides of a piece's edge.
class LineCount {
 public:
  // Counts the lines that end in text[from..]; false once the text has more or longer lines than a
  // box takes.
  bool Take(std::string_view text, size_t from) {
    for (size_t i = std::max<size_t>(from, 1); i < text.size(); ++i) {
      if (text[i] != '\n' || text[i - 1] != '\r') continue;
      if (static_cast<int64_t>(i - 1 - lineStart_) > kEditFileLineLengthLimit) return false;
      ++lines_;
      lineStart_ = i + 1;
    }
    // The open line, less a 13 that may begin its line end.
    const size_t open = text.size() - lineStart_ - (text.ends_with('\r') ? 1 : 0);
    return lines_ <= kEditFileLineLimit && static_cast<int64_t>(open) <= kEditFileLineLengthLimit;
  }

 private:
  int64_t lines_ = 1;
  size_t lineStart_ = 0;
};

// The open file's bytes from its start up to its first NUL, read a piece at a time, or nothing when
// they are more than a box takes (engine/limits.h). Only that much of a longer file is read.
std::optional<std::string> TextOfOpenFile(bool multiLine) {
  constexpr size_t kPieceBytes = size_t{64} << 10;
  std::vector<uint8_t> piece(kPieceBytes);
  std::string text;
  LineCount lines;
  for (int64_t offset = 0;; offset += static_cast<int64_t>(kPieceBytes)) {
    const size_t got = ReadByteFileAt(offset, piece);
    const auto end = std::find(piece.begin(), piece.begin() + static_cast<ptrdiff_t>(got), uint8_t{0});
    const size_t before = text.size();
    text.append(piece.begin(), end);
    if (text.size() > kEditFileTextLimit) return std::nullopt;
    if (multiLine && !lines.Take(text, before)) return std::nullopt;
    if (end != piece.begin() + static_cast<ptrdiff_t>(got) || got < kPieceBytes) return text;
  }
}

// The file's bytes up to the first NUL become the whole text, and the file position ends at the end
// of the file. A text longer than the box takes is refused with error 15, and the box stays as it
// was. A file open for writing cannot be read: the box and the file position stay as they were.
void ReadFileToEdit(Call& call) {
  ControlRecord* record = EditBoxWithOpenFile(call);
  if (!record || OpenByteFileMode() != ByteFileMode::kRead) return;
  const std::optional<std::string> text = TextOfOpenFile(record->kind == kMultiLineEdit);
  ByteFileLength();  // to the end
  if (!text || !EditBoxHolds(*record, *text)) {
    call.Fail(kErrFileOpen, "the file's text is longer than \"" + record->name + "\" takes");
    return;
  }
  SetEditBytes(*record, *text);
}

// The whole text, without a NUL, at the file's current position. A file open for reading takes
// nothing, and that is no error; neither is a failed write, which the user is told of.
void WriteFileFromEdit(Call& call) {
  ControlRecord* record = EditBoxWithOpenFile(call);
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
