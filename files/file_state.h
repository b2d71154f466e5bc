// The current file name and the open byte file: the one piece of state the file commands share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/byte_file.h"

namespace rokuro {

// The longest current file name, in bytes of code page 932.
inline constexpr size_t kCurrentFileNameLimit = 259;

struct FileState {
  std::string currentName;  // code page 932, what FILE_NAME stands for
  int descriptor = -1;      // the open byte file, -1 when none
  ByteFileMode mode = ByteFileMode::kClosed;
};

extern FileState files;

const std::string& CurrentFileName();
// Replaces the current file name. A name longer than kCurrentFileNameLimit is refused: the current
// name stays and the answer is false (a cut name would stand for another file).
bool SetCurrentFileName(std::string_view cp932);

}  // namespace rokuro
