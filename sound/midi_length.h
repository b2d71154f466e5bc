// How long a standard MIDI file plays: from its first tick to its last event, by its own tempo map.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sound/sound_limits.h"

namespace rokuro {

// The longest MIDI file the reader takes; real songs are a few hundred kilobytes at most.
inline constexpr size_t kMidiFileLimit = 16 * 1024 * 1024;

// Seconds from the start to the last event of the longest track (its end-of-track mark when it has
// one), with the file's tempo changes applied to every track. Formats 0 and 1 only; nothing for a
// file that is no standard MIDI file, is cut short, holds a malformed event, or would play longer
// than kMidiSecondsLimit. Every read is bounded by the bytes given.
std::optional<double> MidiFileSeconds(std::span<const uint8_t> file);

// True when the bytes begin like a standard MIDI file.
bool LooksLikeMidi(std::span<const uint8_t> file);

}  // namespace rokuro
