// Closing what is open and starting again from nothing.
#include "sound/sound_lifecycle.h"

#include "sound/sound_state.h"
#include "sound/wave_buffers.h"

namespace rokuro {

void ReleaseSound() {
  if (sound.device) {
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
      // Only slots that were opened are closed on the device.
      if (sound.slot[slot].state != kSlotFree) sound.device->Close(slot);
    }
    sound.device->StopImage();
    sound.device.reset();
  }
  sound.slot.fill(SoundSlot{});
  sound.completionSlot = -1;
  waveBuffers.buffers.clear();
  // This gives back the vector's memory as well as its contents.
  waveBuffers.buffers.shrink_to_fit();
}

void ResetSound() {
  ReleaseSound();
  // This is cleared after the release, so waits in the new run start out not aborted.
  sound.abortWaits = false;
}

}  // namespace rokuro
