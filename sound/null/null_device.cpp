// Silent plays that end on time.
#include "sound/null/null_device.h"

#include "sound/midi_length.h"
#include "sound/sound_file.h"
#include "sound/wave_length.h"

namespace rokuro {

// The tracker gets no halt function, so a play whose time runs out only has its end report run.
// Every slot starts with no length, as if closed.
NullDevice::NullDevice(bool keepRequests) : keepRequests_(keepRequests), tracker_(nullptr) {}

// The request is noted before the file is read, so a refused file still appears in Requests(). On
// any failure, lengths_[slot] keeps whatever it held before.
bool NullDevice::Open(int slot, SoundKind kind, const std::string& path) {
  const bool midi = kind == SoundKind::kMidi;
  Note("open " + std::to_string(slot) + (midi ? " midi " : " wave ") + path);
  const std::optional<std::vector<uint8_t>> file = ReadSoundFile(path, midi ? kMidiFileLimit : kWaveImageLimit);
  if (!file) return false;
  const std::optional<double> seconds = midi ? MidiFileSeconds(*file) : WaveFileSeconds(*file);
  if (!seconds) return false;
  // Length turns a zero or negative time into 0 and caps it at 1e8 seconds. For example, 2.5
  // becomes 2.5 s in clock ticks.
  lengths_[slot] = PlayTracker::Length(*seconds);
  return true;
}

// A slot with no length (never opened, or closed) refuses to play. Begin silently ends any play
// already on the voice, without its end report.
bool NullDevice::Play(int slot, uint64_t play, std::function<void()> onEnd) {
  Note("play " + std::to_string(slot));
  if (!lengths_[slot]) return false;
  tracker_.Begin(slot, play, lengths_[slot], std::move(onEnd));
  return true;
}

// Pause, Resume, Stop and Seek act on the tracker whatever the slot's state. Their result only
// tells whether the slot is open.
bool NullDevice::Pause(int slot) {
  Note("pause " + std::to_string(slot));
  tracker_.Pause(slot);
  return lengths_[slot].has_value();
}

bool NullDevice::Resume(int slot) {
  Note("resume " + std::to_string(slot));
  tracker_.Resume(slot);
  return lengths_[slot].has_value();
}

bool NullDevice::Stop(int slot) {
  Note("stop " + std::to_string(slot));
  tracker_.Cancel(slot);
  return lengths_[slot].has_value();
}

// Seek only cancels the play, so its onEnd is dropped and never run.
bool NullDevice::Seek(int slot) {
  Note("seek " + std::to_string(slot));
  tracker_.Cancel(slot);
  return lengths_[slot].has_value();
}

// Cancel comes first, then the length is forgotten, so Play fails until the next successful Open.
void NullDevice::Close(int slot) {
  Note("close " + std::to_string(slot));
  tracker_.Cancel(slot);
  lengths_[slot].reset();
}

// The running image play is cancelled even when the new image is refused. A looping image gets no
// length, so it has no deadline and ends only through StopImage, a new image or FinishNow.
bool NullDevice::PlayImage(std::span<const uint8_t> image, uint64_t play, bool loop) {
  Note(loop ? "image loop" : "image once");
  tracker_.Cancel(kImageVoice);
  const std::optional<double> seconds = WaveFileSeconds(image);
  if (!seconds) return false;
  tracker_.Begin(kImageVoice, play, loop ? std::nullopt : std::optional(PlayTracker::Length(*seconds)), nullptr);
  return true;
}

void NullDevice::StopImage() {
  Note("image stop");
  tracker_.Cancel(kImageVoice);
}

bool NullDevice::WaitForEnd(int slot, uint64_t play, const std::atomic<bool>& abort, std::chrono::milliseconds atMost) {
  return tracker_.WaitForEnd(slot, play, abort, atMost);
}

}  // namespace rokuro
