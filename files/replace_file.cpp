// Whole-file replacement through a new file in the same folder and one rename.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace rokuro {

namespace {

constexpr int kMaxLinkHops = 40;       // as many as the system itself follows
constexpr int kTemporaryNameTries = 100;

// The file a path finally names, its symbolic links followed (a relative link from the link's
// folder). A path that names nothing yet is itself. Nothing for a loop of links.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;  // changed meanwhile
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return std::nullopt;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

// A new, empty file in the folder, made with the mode a new file gets there (0666 less the umask);
// -1 when the folder takes none.
int CreateTemporary(const std::string& folder, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    name = folder + "/.rokuro-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return false;
  struct stat old {};
  const bool exists = ::stat(target->c_str(), &old) == 0;
  if (exists) {
    // A folder, pipe or device is no file to replace; a file the user may not write stays as it is,
    // as when it is opened for writing.
    if (!S_ISREG(old.st_mode) || ::access(target->c_str(), W_OK) != 0) return false;
    if (old.st_nlink > 1) return WriteInPlace(*target, bytes);
  }

  std::string temporary;
  const int descriptor = CreateTemporary(FolderOf(*target), temporary);
  if (descriptor < 0) return WriteInPlace(*target, bytes);
  if (exists) {
    // Owner and group where the system allows it (the group alone, if not both), then the mode,
    // since a change of owner clears set-id bits.
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
    }
    [[maybe_unused]] const int mode = ::fchmod(descriptor, old.st_mode & 07777);
  }
  // The bytes reach the disk before the name moves, so that a crash leaves the old file or the new
  // one, never a new name over bytes that never arrived. (The rename itself is not waited for: an
  // old file after a crash is no damage.)
  bool ok = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  ok = ::close(descriptor) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), target->c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace rokuro
