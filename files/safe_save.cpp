// A new file beside the target takes the target's permissions (or those a new file would get), is
// flushed to disk and only then renamed over the target, so that a reader sees either the old bytes
// or the new ones. Where no such file can be made, the new bytes gather in memory and are copied
// over the target at the end, its old bytes put aside first and given back if the copy fails.
#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "files/descriptor_io.h"

namespace rokuro {

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system itself follows
constexpr size_t kCopyChunk = 64 * 1024;

// A symbolic link stays one: the file it finally names is what gets replaced (a relative link from
// the link's folder; a dangling one names the file to make). Nothing for a loop of links.
std::optional<std::string> FinalTarget(std::string path) {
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
  errno = ELOOP;
  return std::nullopt;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Closes a descriptor without letting the close change errno.
void CloseQuietly(int& descriptor) {
  if (descriptor < 0) return;
  const int error = errno;
  ::close(descriptor);
  errno = error;
  descriptor = -1;
}

// A new file in the target's folder with the target's owner (where the system allows it, the group
// alone if not both) and mode; a change of owner clears set-id bits, so the mode comes after it.
bool MakeFileBeside(PendingReplace& pending, const struct stat* old) {
  const std::filesystem::path where(pending.target);
  const std::filesystem::path folder = where.has_parent_path() ? where.parent_path() : ".";
  std::string pattern = (folder / ("." + where.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  if (old && ::fchown(descriptor, old->st_uid, old->st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid);
  }
  ::fchmod(descriptor, old ? old->st_mode & 07777 : NewFileMode());
  pending.descriptor = descriptor;
  pending.temporary = std::move(pattern);
  return true;
}

// Opens the target itself for writing, without emptying it (O_NONBLOCK keeps a pipe put there
// meanwhile from stalling the open; anything but a regular file is refused), and an unnamed file in
// memory for the new bytes.
bool OpenForInPlace(PendingReplace& pending) {
  const int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK;  // reading too: the old bytes are put aside
  int target = ::open(pending.target.c_str(), flags | O_CREAT | O_EXCL, 0666);
  pending.madeTarget = target >= 0;
  if (target < 0 && errno == EEXIST) target = ::open(pending.target.c_str(), flags);
  if (target < 0) return false;
  struct stat info {};
  const bool statted = ::fstat(target, &info) == 0;
  if (!statted || !S_ISREG(info.st_mode)) {
    if (statted) errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    CloseQuietly(target);
    return false;
  }
  ::fcntl(target, F_SETFL, ::fcntl(target, F_GETFL) & ~O_NONBLOCK);
  const int gathered = ::memfd_create("rokuro-save", MFD_CLOEXEC);
  if (gathered < 0) {
    if (pending.madeTarget) ::unlink(pending.target.c_str());
    CloseQuietly(target);
    return false;
  }
  pending.targetDescriptor = target;
  pending.descriptor = gathered;
  return true;
}

// Copies the first `size` bytes of one descriptor over the other, from offset 0.
bool CopyBytes(int from, int to, off_t size) {
  std::vector<uint8_t> chunk(kCopyChunk);
  for (off_t at = 0; at < size;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(size - at, static_cast<off_t>(chunk.size())));
    const size_t got = ReadAllAt(from, at, std::span(chunk).first(want));
    if (got != want) {
      if (errno == 0) errno = EIO;
      return false;
    }
    if (!WriteAllAt(to, at, std::span(chunk).first(got))) return false;
    at += static_cast<off_t>(got);
  }
  return true;
}

// The gathered bytes over the target. The bytes they overwrite are read aside first and the room for
// the new length reserved; a copy that fails then writes the old bytes back (into room the file
// already had) and cuts the file to its old length.
bool CopyInPlace(int gathered, int target) {
  struct stat oldInfo {
  }, newInfo{};
  if (::fstat(target, &oldInfo) != 0 || ::fstat(gathered, &newInfo) != 0) return false;
  const off_t oldSize = oldInfo.st_size, newSize = newInfo.st_size;
  const off_t overwritten = std::min(oldSize, newSize);
  if (overwritten > kInPlaceAsideLimit) {
    errno = EFBIG;
    return false;
  }
  std::vector<uint8_t> aside(static_cast<size_t>(overwritten));
  errno = 0;
  if (ReadAllAt(target, 0, aside) != aside.size()) {
    if (errno == 0) errno = EIO;
    return false;
  }
  if (!ReserveRoom(target, newSize)) {
    const int error = errno;
    [[maybe_unused]] const int cut = ::ftruncate(target, oldSize);  // a reservation may have grown it
    errno = error;
    return false;
  }
  // The new bytes are on disk before a shorter file is cut: until then every old byte past the new
  // end is still there.
  if (CopyBytes(gathered, target, newSize) && ::fsync(target) == 0 &&
      (newSize >= oldSize || ::ftruncate(target, newSize) == 0)) {
    return true;
  }
  const int error = errno;
  WriteAllAt(target, 0, aside);
  [[maybe_unused]] const int cut = ::ftruncate(target, oldSize);
  ::fsync(target);
  errno = error;
  return false;
}

bool FinishInPlace(PendingReplace& pending, bool keep) {
  bool done = keep && CopyInPlace(pending.descriptor, pending.targetDescriptor);
  CloseQuietly(pending.descriptor);
  if (done) {
    done = ::close(pending.targetDescriptor) == 0;
    pending.targetDescriptor = -1;
  }
  CloseQuietly(pending.targetDescriptor);
  if (!done && pending.madeTarget) {
    const int error = errno;
    ::unlink(pending.target.c_str());
    errno = error;
  }
  return done;
}

bool FinishBeside(PendingReplace& pending, bool keep) {
  if (keep && ::fsync(pending.descriptor) == 0) {
    const bool closed = ::close(pending.descriptor) == 0;  // the descriptor is gone either way
    pending.descriptor = -1;
    if (closed && ::rename(pending.temporary.c_str(), pending.target.c_str()) == 0) return true;
  }
  CloseQuietly(pending.descriptor);
  const int error = errno;
  ::unlink(pending.temporary.c_str());
  errno = error;
  return false;
}

}  // namespace

std::optional<PendingReplace> BeginReplace(const std::string& localPath) {
  PendingReplace pending;
  pending.named = localPath;
  const std::optional<std::string> target = FinalTarget(localPath);
  if (!target) return std::nullopt;
  pending.target = *target;
  struct stat info {};
  const bool exists = ::stat(pending.target.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode)) {
      errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      return std::nullopt;
    }
    if (::access(pending.target.c_str(), W_OK) != 0) return std::nullopt;
  }
  // A file with other names is written where it is, so that they all see the new bytes.
  const bool otherNames = exists && info.st_nlink > 1;
  if (!otherNames && MakeFileBeside(pending, exists ? &info : nullptr)) return pending;
  if (OpenForInPlace(pending)) return pending;
  return std::nullopt;
}

bool ReserveRoom(int descriptor, off_t size) {
  if (size <= 0) return true;
  const int result = ::posix_fallocate(descriptor, 0, size);
  // A file system that cannot reserve is written without a reservation.
  if (result == 0 || result == EOPNOTSUPP || result == ENOSYS || result == EINVAL) return true;
  errno = result;
  return false;
}

bool FinishReplace(PendingReplace& pending, bool keep) {
  if (pending.descriptor < 0) return false;
  return pending.temporary.empty() ? FinishInPlace(pending, keep) : FinishBeside(pending, keep);
}

}  // namespace rokuro
