// The mixer when there is an audio device, silence in real time when there is none.
#include "sound/system_device.h"

#include "sound/null/null_device.h"
#include "sound/sdl/sdl_device.h"

namespace rokuro {

std::unique_ptr<SoundDevice> OpenSystemSoundDevice() {
  if (std::unique_ptr<SoundDevice> mixer = SdlDevice::Start()) return mixer;
  return std::make_unique<NullDevice>(/*keepRequests=*/false);
}

}  // namespace rokuro
