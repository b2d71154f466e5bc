// The one open byte file, as other subsystems reach it (3D pack files, edit boxes).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rokuro {

enum class ByteFileMode { kClosed, kRead, kWrite };

// How the byte file is open, or kClosed.
ByteFileMode OpenByteFileMode();
inline bool ByteFileIsOpen() { return OpenByteFileMode() != ByteFileMode::kClosed; }

// Length of the open file in bytes, -1 when none is open or it cannot be told. The file position is
// left at the end of the file.
int64_t ByteFileLength();
// Reads up to out.size() bytes from `offset` on; returns how many were read (0 at or past the end,
// when no file is open, or when it is open for writing). The position moves past what was read.
size_t ReadByteFileAt(int64_t offset, std::span<uint8_t> out);
// Writes the bytes at the current position and moves past them; false when nothing could be written
// (no file, opened for reading, disk full). What the file held before a failed write stays intact.
bool WriteByteFileAtCurrent(std::span<const uint8_t> bytes);
// Closes the open file, if any.
void CloseByteFile();

}  // namespace rokuro
