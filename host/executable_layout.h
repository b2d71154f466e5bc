// Where an ELF executable ends, as its own headers say: every byte after that end was appended to
// it. A plain rokuro ends exactly there; a packed program carries its script in the appended bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rokuro {

// The section that marks the rokuro run-time (app/main.cpp places it), so that `rokuro-script pack`
// copies nothing else as the run-time.
inline constexpr std::string_view kRuntimeSectionName = ".rokuro_runtime";

// Reads exactly out.size() bytes at `offset`; false when the file does not hold them.
using ReadFileAt = std::function<bool(uint64_t offset, std::span<char> out)>;

struct ExecutableLayout {
  uint64_t end = 0;          // one past the last byte any header, section or segment takes
  bool runtimeMark = false;  // a section named kRuntimeSectionName exists
};

// The layout of the ELF executable in a file of `fileSize` bytes. Nothing, with `problem` saying why,
// for a file that is no ELF file, whose headers are malformed, or that ends before its executable
// does (cut short). Reads only inside the file and allocates only what the file holds.
std::optional<ExecutableLayout> ReadExecutableLayout(uint64_t fileSize, const ReadFileAt& read, std::string& problem);

}  // namespace rokuro
