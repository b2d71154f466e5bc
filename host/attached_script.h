// A script attached to a copy of the run-time by `rokuro-script pack`. The file holds the executable's
// own bytes, then the compacted script, then a trailer: a 16-byte mark and the script's length as
// 8 bytes, little-endian. The executable's headers tell where it ends, so any byte after that end
// belongs to an attachment: a plain rokuro has none, and bytes there that are no whole attachment
// (a file cut short, a damaged trailer, bytes added after it) are damage, never "no script".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/executable_layout.h"

namespace rokuro {

inline constexpr std::string_view kAttachmentMark = "rokuro:script:1\n";  // 16 bytes
inline constexpr uint64_t kAttachmentTrailerSize = 16 + 8;
static_assert(kAttachmentMark.size() == 16);
// Scripts take kilobytes; a length beyond this is a damaged or hostile trailer, never an allocation.
inline constexpr uint64_t kAttachedScriptLimit = 16 * 1024 * 1024;

struct AttachedScript {
  enum class State {
    kNone,        // nothing after the executable: a plain executable
    kFound,       // `text` holds the script
    kDamaged,     // no executable, or bytes after it that are no whole attachment; `problem` says how
    kUnreadable,  // the file cannot be opened or read, or is no regular file; `problem` says why
  };
  State state = State::kNone;
  std::string text;
  uint64_t executableSize = 0;  // the bytes of the executable itself, in front of any attachment
  bool runtimeMark = false;     // the executable is the rokuro run-time (kRuntimeSectionName)
  std::string problem;
};

// Reads the script attached to the file at `path`. Reads only inside the file, and allocates no more
// than the script's length after that length has been checked against the file and the limit.
AttachedScript ReadAttachedScript(const std::string& path);
// The same over any reader of a file of `fileSize` bytes.
AttachedScript ReadAttachedScript(uint64_t fileSize, const ReadFileAt& read);

// The bytes that, appended to an executable, attach `script` to it.
std::string AttachmentFor(std::string_view script);

}  // namespace rokuro
