// Whole-file replacement through the safe-save path.
#include "files/replace_file.h"

#include <cerrno>
#include <optional>
#include <string>

#include "files/descriptor_io.h"
#include "files/safe_save.h"
#include "files/save_failure.h"

namespace rokuro {

bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  // Refused without a report: an embedded NUL would cut the path that the system calls receive.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::optional<PendingReplace> pending = BeginReplace(path);
  if (pending) {
    // The room is reserved first, so a full disk fails before any byte is written; FinishReplace
    // then discards the new bytes and keeps the old file.
    const bool written =
        ReserveRoom(pending->descriptor, static_cast<off_t>(bytes.size())) && WriteAllAt(pending->descriptor, 0, bytes);
    if (FinishReplace(*pending, written)) return true;
  }
  // Reached when beginning or finishing failed; errno still holds what the failing step left.
  ReportSaveFailure(path, errno);
  return false;
}

}  // namespace rokuro
