// The device the run-time plays its sounds through.
#pragma once

#include <memory>

#include "sound/sound_device.h"

namespace rokuro {

// The system's audio output through the SDL mixer; when SDL cannot open one, a silent device on which
// every sound still takes its real length. For SoundState::openDevice.
std::unique_ptr<SoundDevice> OpenSystemSoundDevice();

}  // namespace rokuro
