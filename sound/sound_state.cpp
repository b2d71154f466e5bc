// The one sound state, and the device opened when it is first needed.
#include "sound/sound_state.h"

#include "sound/null/null_device.h"

namespace rokuro {

SoundState sound;

SoundDevice& Device() {
  if (!sound.device) sound.device = sound.openDevice ? sound.openDevice() : std::make_unique<NullDevice>();
  return *sound.device;
}

}  // namespace rokuro
