// The sound subsystem at start-up, and its release when the program ends.
#pragma once

namespace rokuro {

// Start-up: every slot free with play mode 0, no completion slot, no wave buffer, waits not aborted.
// Whatever an earlier run left open is released first.
void ResetSound();

// Shutdown, and the end of a start-up whose CREATE failed: every open slot is closed, the wave-buffer
// player stopped, every wave buffer freed, and the device with its threads ended. The hooks the host
// installed stay.
void ReleaseSound();

}  // namespace rokuro
