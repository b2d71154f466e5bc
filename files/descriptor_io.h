// Whole reads and writes at an offset of a file descriptor, taking up where a short one left off.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace rokuro {

// Writes every byte at `at` without moving the file position; false, with errno set, when not all
// of them went in.
bool WriteAllAt(int descriptor, off_t at, std::span<const uint8_t> bytes);

// Reads up to out.size() bytes from `at` on without moving the file position; how many arrived (fewer
// at the end of the file or on a failure, which leaves errno set).
size_t ReadAllAt(int descriptor, off_t at, std::span<uint8_t> out);

}  // namespace rokuro
