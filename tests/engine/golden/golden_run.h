// Runs one golden script through the engine and writes down everything it did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rokuro::golden {

// The transcript of one script: CREATE pass, event and dialog sections, every block run on its own,
// direct evaluations; each with its error number, the close guards, the host calls in order (failure
// reports with section and statement text), the commands' arguments, and finally every variable.
std::string Transcript(const std::string& script);

// FNV-1a, 64 bits.
uint64_t Digest(std::string_view transcript);

}  // namespace rokuro::golden
