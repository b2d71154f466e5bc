// Any bytes as a MIDI file: its length is a finite number of seconds, or nothing.
#include <cmath>
#include <span>

#include "sound/midi_length.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const std::optional<double> seconds = rokuro::MidiFileSeconds(file);
  if (seconds) {
    FUZZ_CHECK(rokuro::LooksLikeMidi(file));
    FUZZ_CHECK(std::isfinite(*seconds) && *seconds >= 0);
  }
  return 0;
}
