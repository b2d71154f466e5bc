// The one sound state, and the device opened when it is first needed.
#include "sound/sound_state.h"

#include <chrono>

#include "sound/null/null_device.h"

namespace rokuro {

SoundState sound;

SoundDevice& Device() {
  if (!sound.device) sound.device = sound.openDevice ? sound.openDevice() : std::make_unique<NullDevice>();
  return *sound.device;
}

void WaitForPlayToEnd(int voice, uint64_t play) {
  constexpr std::chrono::milliseconds kSlice(10);  // how long the window system's events may wait
  while (!Device().WaitForEnd(voice, play, sound.abortWaits, kSlice)) {
    if (sound.whileWaiting && sound.whileWaiting()) break;
  }
  if (sound.afterWaiting) sound.afterWaiting();
}

}  // namespace rokuro
