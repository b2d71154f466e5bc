// A script attached to a copy of the run-time by `rokuro-script pack`. The file holds the executable's
// own bytes, then the compacted script, then a trailer: a 16-byte mark and the script's length as
// 8 bytes, little-endian. The run-time looks for it at start-up; without one it runs its built-in script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rokuro {

inline constexpr std::string_view kAttachmentMark = "rokuro:script:1\n";  // 16 bytes
inline constexpr uint64_t kAttachmentTrailerSize = 16 + 8;
static_assert(kAttachmentMark.size() == 16);
// Scripts take kilobytes; a length beyond this is a damaged or hostile trailer, never an allocation.
inline constexpr uint64_t kAttachedScriptLimit = 16 * 1024 * 1024;

struct AttachedScript {
  enum class State {
    kNone,        // no trailer: the file is a plain executable
    kFound,       // `text` holds the script
    kDamaged,     // a trailer whose length does not fit the file or the limit; `problem` says how
    kUnreadable,  // the file cannot be opened or read; `problem` says why
  };
  State state = State::kNone;
  std::string text;
  uint64_t executableSize = 0;  // the bytes in front of the attached script (all of them when none)
  std::string problem;
};

// Reads the script attached to the file at `path`. Reads only inside the file, and allocates no more
// than the script's length after that length has been checked against the file and the limit.
AttachedScript ReadAttachedScript(const std::string& path);

// The bytes that, appended to an executable, attach `script` to it.
std::string AttachmentFor(std::string_view script);

}  // namespace rokuro
