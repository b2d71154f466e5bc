// Whole-file replacement through the safe-save path: a new file in the same folder and one rename.
#include "files/replace_file.h"

#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace rokuro {

namespace {

bool WriteAll(int descriptor, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

// The fallback: the target emptied and written. O_NONBLOCK keeps a pipe put there meanwhile from
// stalling the open; anything but a regular file is then refused.
bool WriteInPlace(const std::string& path, std::span<const uint8_t> bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) return false;
  struct stat info {};
  bool ok = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(descriptor, 0) == 0 &&
            ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0 &&
            WriteAll(descriptor, bytes);
  ok = ::close(descriptor) == 0 && ok;
  return ok;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  if (std::optional<PendingReplace> pending = BeginReplace(path)) {
    const bool written = WriteAll(pending->descriptor, bytes);
    return FinishReplace(*pending, written);
  }
  // Refused (no regular file, not writable) or no room for a new file beside it: the in-place write
  // refuses the same files.
  return WriteInPlace(path, bytes);
}

}  // namespace rokuro
