// What the fuzz entry points share: a check that stops the run at a broken promise, the input as a
// file for readers that take a path, and the one offscreen application for those that need Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

// A broken promise is a crash to the fuzzer and a failed test to the replay of kept inputs.
#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace rokuro::fuzz {

// The path of `name` in a folder of this process's own, removed when the process ends.
std::string ScratchPath(const std::string& name);
// Writes the bytes to ScratchPath(name), replacing what was there; the path.
std::string WriteScratchFile(const std::string& name, std::span<const uint8_t> bytes);
// The whole file, or nothing when it cannot be read.
std::vector<uint8_t> ReadScratchFile(const std::string& path);

}  // namespace rokuro::fuzz
