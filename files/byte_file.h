// The one open byte file, as other subsystems reach it (3D pack files, edit boxes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
// The first failed write of a file open for writing is told to the user (ReportSaveFailure), and the
// save is then lost: the target keeps its old bytes when the file is closed.
bool WriteByteFileAtCurrent(std::span<const uint8_t> bytes);
// Closes the open file, if any. A file open for writing replaces its target now, unless a write to
// it failed: then the target keeps its old bytes. Says nothing: for the host's clean-up.
void CloseByteFile();
// The same for CloseFile, which tells the user when the target could not take the new bytes.
void CloseByteFileAndReport();

// Opening and positioned writes, for the file commands. Names are code page 932; only regular files
// open (a folder is no byte file, and a pipe or device could stall the one thread).

// Opens the file for reading, or for writing into a new file that replaces it when closed (its
// permissions kept, a symbolic link left a link); false when it cannot be opened or a file is open
// already. Where no new file can be made beside it, the new bytes gather in memory and are copied
// over the file when it is closed; the old bytes stay until then, and come back if the copy fails.
bool OpenByteFile(std::string_view cp932Path, ByteFileMode mode);
// Writes the bytes at `offset` and moves past them; false, with nothing written, for a negative offset
// or whenever WriteByteFileAtCurrent would refuse.
bool WriteByteFileAt(int64_t offset, std::span<const uint8_t> bytes);
// Length of any regular file in bytes, -1 when it cannot be opened for reading. The open byte file
// is not touched.
int64_t FileLengthOf(std::string_view cp932Path);

}  // namespace rokuro
