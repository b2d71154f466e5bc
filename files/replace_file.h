// Writing a whole file in one step, so that a failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rokuro {

// Makes the file at `path` (as the file system names it) hold exactly `bytes`. The bytes go to a
// new file in the same folder, which is then renamed over the target: readers see the old file or
// the new one, never a part. The new file keeps the old one's permissions (and owner, where
// allowed); a symbolic link is followed and the file it names replaced. When the folder takes no
// new file, or the target has other hard links that must keep seeing it, the target is overwritten
// in place, its old bytes put aside first and given back should the write fail. The room for the
// bytes is reserved before any is written. False, with the old file kept byte for byte and the
// failure told to the user (ReportSaveFailure), when the file cannot be written, or when the path
// names something other than a regular file.
bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace rokuro
