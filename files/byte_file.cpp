// The open byte file on POSIX file descriptors: unbuffered, so every read and write reaches the file
// at once and a failure is seen by the command that caused it.
#include "files/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/descriptor_io.h"
#include "files/file_state.h"
#include "files/save_failure.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

// Opens a regular file by its code page 932 name; -1 when it cannot be opened. O_NONBLOCK keeps a
// pipe without a writer or reader from stalling the open; such files are then refused anyway.
int OpenRegularFile(std::string_view cp932Path, int flags) {
  const std::string local = Cp932ToUtf8(cp932Path);
  if (local.empty() || local.find('\0') != std::string::npos) return -1;
  const int descriptor = ::open(local.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) return -1;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Writes the bytes at `start` of the open file and leaves the position behind them.
bool WriteAt(int64_t start, std::span<const uint8_t> bytes) {
  const int descriptor = files.descriptor;
  if (bytes.size() <= 1) {
    // One byte goes in whole or not at all: nothing to take back.
    if (!WriteAllAt(descriptor, start, bytes)) return false;
  } else {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return false;
    const int64_t oldLength = info.st_size;
    // The bytes past the old end go in first. When the disk is full they fail before any byte the
    // file held is overwritten, and cutting the file back to its old length takes back what did go
    // in. The bytes over the old content follow; overwriting in place needs no new space.
    const size_t overOld =
        start < oldLength ? static_cast<size_t>(std::min<int64_t>(bytes.size(), oldLength - start)) : 0;
    if (!WriteAllAt(descriptor, start + static_cast<int64_t>(overOld), bytes.subspan(overOld))) {
      const int error = errno;
      [[maybe_unused]] const int cut = ::ftruncate(descriptor, oldLength);
      errno = error;
      return false;
    }
    if (!WriteAllAt(descriptor, start, bytes.first(overOld))) return false;
  }
  ::lseek(descriptor, start + static_cast<off_t>(bytes.size()), SEEK_SET);
  return true;
}

// The first failure of a save is told to the user at once; the file then keeps its old bytes when
// closed, and later failures of the same save add nothing. The box lets events through, so nothing
// of the file's state is used after it.
bool WriteAtAndRecord(int64_t start, std::span<const uint8_t> bytes) {
  const bool written = start >= 0 && WriteAt(start, bytes);
  if (!written && !files.writeFailed) {
    const int error = errno;
    files.writeFailed = true;
    ReportSaveFailure(files.replace ? files.replace->named : std::string(), error);
  }
  return written;
}

}  // namespace

ByteFileMode OpenByteFileMode() { return files.mode; }

// A file opened for writing starts empty, as if truncated; the old file stays until it is closed.
bool OpenByteFile(std::string_view cp932Path, ByteFileMode mode) {
  if (ByteFileIsOpen() || mode == ByteFileMode::kClosed) return false;
  files.replace.reset();
  files.writeFailed = false;
  int descriptor = -1;
  if (mode == ByteFileMode::kWrite) {
    const std::string local = Cp932ToUtf8(cp932Path);
    if (local.empty() || local.find('\0') != std::string::npos) return false;
    files.replace = BeginReplace(local);
    if (files.replace) descriptor = files.replace->descriptor;
  } else {
    descriptor = OpenRegularFile(cp932Path, O_RDONLY);
  }
  if (descriptor < 0) return false;
  files.descriptor = descriptor;
  files.mode = mode;
  return true;
}

int64_t ByteFileLength() {
  if (!ByteFileIsOpen()) return -1;
  return ::lseek(files.descriptor, 0, SEEK_END);
}

size_t ReadByteFileAt(int64_t offset, std::span<uint8_t> out) {
  if (files.mode != ByteFileMode::kRead || offset < 0) return 0;
  if (::lseek(files.descriptor, offset, SEEK_SET) < 0) return 0;
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::read(files.descriptor, out.data() + done, out.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

bool WriteByteFileAtCurrent(std::span<const uint8_t> bytes) {
  if (files.mode != ByteFileMode::kWrite) return false;
  const off_t start = ::lseek(files.descriptor, 0, SEEK_CUR);
  return WriteAtAndRecord(start, bytes);
}

bool WriteByteFileAt(int64_t offset, std::span<const uint8_t> bytes) {
  if (files.mode != ByteFileMode::kWrite || offset < 0) return false;
  return WriteAtAndRecord(offset, bytes);
}

namespace {

// A new file replaces its target only when every write to it went in. A failure of the replacement
// itself is told to the user when `report` says so and no write had failed before.
// The file is closed before anything is told: a section that runs while the box is open finds no
// open file.
void CloseAndFinish(bool report) {
  std::optional<PendingReplace> pending = std::move(files.replace);
  const bool keep = !files.writeFailed;
  const int descriptor = files.descriptor;
  files.replace.reset();
  files.writeFailed = false;
  files.descriptor = -1;
  files.mode = ByteFileMode::kClosed;
  if (pending) {
    if (!FinishReplace(*pending, keep) && keep && report) ReportSaveFailure(pending->named, errno);
  } else if (descriptor >= 0) {
    ::close(descriptor);
  }
}

}  // namespace

void CloseByteFile() { CloseAndFinish(false); }

void CloseByteFileAndReport() { CloseAndFinish(true); }

int64_t FileLengthOf(std::string_view cp932Path) {
  // The file being saved is the new one: its length is what the script has written so far.
  if (files.replace) {
    std::error_code error;
    const auto asked = std::filesystem::weakly_canonical(Cp932ToUtf8(cp932Path), error);
    struct stat info {};
    const auto saved = std::filesystem::weakly_canonical(files.replace->target, error);
    if (!error && asked == saved && ::fstat(files.descriptor, &info) == 0) {
      return info.st_size;
    }
  }
  const int descriptor = OpenRegularFile(cp932Path, O_RDONLY);
  if (descriptor < 0) return -1;
  struct stat info {};
  const int64_t length = ::fstat(descriptor, &info) == 0 ? info.st_size : -1;
  ::close(descriptor);
  return length;
}

}  // namespace rokuro
