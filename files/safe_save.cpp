// The new file takes the target's permissions (or those a new file would get), is flushed to disk,
// and only then renamed over the target, so that a reader sees either the old bytes or the new ones.
#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rokuro {

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system itself follows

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
  return std::nullopt;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<PendingReplace> BeginReplace(const std::string& localPath) {
  PendingReplace pending;
  const std::optional<std::string> target = FinalTarget(localPath);
  if (!target) return std::nullopt;
  pending.target = *target;
  mode_t mode = NewFileMode();
  struct stat info {};
  const bool exists = ::stat(pending.target.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode) || ::access(pending.target.c_str(), W_OK) != 0) return std::nullopt;
    if (info.st_nlink > 1) return std::nullopt;  // its other names must keep seeing it: write in place
    mode = info.st_mode & 07777;
  }
  const std::filesystem::path where(pending.target);
  const std::filesystem::path folder = where.has_parent_path() ? where.parent_path() : ".";
  std::string pattern = (folder / ("." + where.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  // Owner and group where the system allows it (the group alone, if not both), then the mode, since a
  // change of owner clears set-id bits.
  if (exists && ::fchown(descriptor, info.st_uid, info.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), info.st_gid);
  }
  ::fchmod(descriptor, mode);
  pending.descriptor = descriptor;
  pending.temporary = std::move(pattern);
  return pending;
}

bool FinishReplace(PendingReplace& pending, bool keep) {
  if (pending.descriptor < 0) return false;
  keep = keep && ::fsync(pending.descriptor) == 0;
  keep = ::close(pending.descriptor) == 0 && keep;
  pending.descriptor = -1;
  if (keep && ::rename(pending.temporary.c_str(), pending.target.c_str()) == 0) return true;
  ::unlink(pending.temporary.c_str());
  return false;
}

}  // namespace rokuro
