// Saves that replace the old file in one step: the new bytes go into a new file beside the target,
// which is renamed over the target only when every write succeeded.
#pragma once

#include <optional>
#include <string>

namespace rokuro {

struct PendingReplace {
  int descriptor = -1;    // the new file, open for writing
  std::string temporary;  // its path, in the target's folder
  std::string target;     // the file it replaces (the file a symbolic link points to)
};

// Makes the new file for `localPath` (a path in the local encoding). Nothing when the target exists
// and is no regular file, when it cannot be written, when it has other hard links (which must keep
// seeing it), or when no new file can be made in its folder; the caller then writes in place or fails.
std::optional<PendingReplace> BeginReplace(const std::string& localPath);

// Closes the new file and renames it over the target when `keep` is true, or removes it; the target
// stays as it was in every failure. True when the target now holds the new bytes.
bool FinishReplace(PendingReplace& pending, bool keep);

}  // namespace rokuro
