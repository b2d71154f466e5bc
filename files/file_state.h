// The current file name and the open byte file: the one piece of state the file commands share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/command_table.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/safe_save.h"

namespace rokuro {

// The longest current file name, in bytes of code page 932.
inline constexpr size_t kCurrentFileNameLimit = 259;
// A file-name argument longer than that is refused with error 8, for the author's check.
inline constexpr ArgumentRange FileNameArgument(uint8_t n) {
  return {n, 0, static_cast<int32_t>(kCurrentFileNameLimit), kErrTooLong};
}

struct FileState {
  std::string currentName;  // code page 932, what FILE_NAME stands for
  int descriptor = -1;      // the open byte file, -1 when none
  ByteFileMode mode = ByteFileMode::kClosed;
  // A file open for writing is a save that replaces the target when it is closed, unless a write
  // to it failed (the failure has then been told to the user).
  std::optional<PendingReplace> replace;
  bool writeFailed = false;
};

extern FileState files;

const std::string& CurrentFileName();
// Replaces the current file name. A name longer than kCurrentFileNameLimit is refused: the current
// name stays and the answer is false (a cut name would stand for another file).
bool SetCurrentFileName(std::string_view cp932);

}  // namespace rokuro
