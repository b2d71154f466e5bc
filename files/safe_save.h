// Saves that never lose the old file: the new bytes are gathered apart from the target, which takes
// them only when every write succeeded, and keeps its old bytes whenever a save fails.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace rokuro {

struct PendingReplace {
  int descriptor = -1;  // where the new bytes are written
  std::string named;    // the path the save was asked for
  std::string target;   // the file it replaces (the file a symbolic link points to)
  // A new file beside the target, renamed over it at the end; empty when the target is written in
  // place (its folder takes no new file, or it has other hard links that must keep seeing it). The
  // new bytes then gather in an unnamed file in memory and are copied over the target at the end.
  std::string temporary;
  int targetDescriptor = -1;  // in place: the target, open for writing
  bool madeTarget = false;    // in place: the target was made (empty) for this save
};

// Begins a save to `localPath` (a path in the local encoding). Nothing, with errno telling why, when
// the target exists and is no regular file, cannot be written, or cannot be made.
std::optional<PendingReplace> BeginReplace(const std::string& localPath);

// Reserves room for `size` bytes of the new file where the file system allows it, so that a full
// disk is found before anything is written. False, with errno set, when there is no room.
bool ReserveRoom(int descriptor, off_t size);

// Ends the save: with `keep`, the target takes the new bytes in one step (a rename) or, in place,
// after its overwritten bytes were put aside so that a failed copy can give them back. Without
// `keep`, or when that fails, the target keeps its old bytes byte for byte and a target made for
// the save is removed again. True when the target now holds the new bytes; errno tells why not.
bool FinishReplace(PendingReplace& pending, bool keep);

// The most bytes of the old file an in-place save puts aside; a larger in-place save is refused.
inline constexpr off_t kInPlaceAsideLimit = off_t{256} * 1024 * 1024;

}  // namespace rokuro
