// Any bytes as a wave file: its length is a finite number of seconds, or nothing.
#include <cmath>
#include <span>

#include "sound/wave_length.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<double> seconds = rokuro::WaveFileSeconds(std::span<const uint8_t>(data, size));
  if (seconds) {
    FUZZ_CHECK(std::isfinite(*seconds) && *seconds >= 0);
    // The data chunk holds at most every byte of the file, at one byte a second at the least.
    FUZZ_CHECK(*seconds <= static_cast<double>(size));
  }
  return 0;
}
