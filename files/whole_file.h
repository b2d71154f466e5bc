// Reading a whole file into memory, for the commands that take a file at once (pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rokuro {

struct WholeFile {
  bool opened = false;         // the file could be opened and its size found
  bool read = false;           // its bytes, up to the limit, all arrived
  int64_t size = 0;            // its size in bytes
  std::vector<uint8_t> bytes;  // the first min(size, limit) bytes
};

// Opens a regular file by its code page 932 name (a folder, pipe or device is not opened: it could
// stall the one thread) and reads it from the start, up to `limit` bytes.
WholeFile ReadWholeFile(std::string_view cp932Path, size_t limit);

}  // namespace rokuro
