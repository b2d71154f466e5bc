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

// A symbolic link stays one: the file it points to is what gets replaced. The path is made absolute
// and free of links, so that the file being saved is known by one name.
std::string FinalTarget(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<PendingReplace> BeginReplace(const std::string& localPath) {
  PendingReplace pending;
  pending.target = FinalTarget(localPath);
  mode_t mode = NewFileMode();
  struct stat info {};
  const bool exists = ::stat(pending.target.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode) || ::access(pending.target.c_str(), W_OK) != 0) return std::nullopt;
    mode = info.st_mode & 07777;
  }
  const std::filesystem::path target(pending.target);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  ::fchmod(descriptor, mode);
  if (exists) [[maybe_unused]] const int owned = ::fchown(descriptor, info.st_uid, info.st_gid);  // best effort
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
