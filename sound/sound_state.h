// The sound slots, the completion slot, the device behind them and the hooks the host installs.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/window.h"
#include "sound/sound_device.h"
#include "sound/sound_limits.h"

namespace rokuro {

enum SlotState : int32_t { kSlotFree = -1, kSlotOpen = 1, kSlotPlaying = 2 };

// Play modes of PlaySound and PlayWaveBuf.
enum PlayMode : int32_t { kPlayWait = -1, kPlayOnce = 0, kPlayLoop = 1 };

struct SoundSlot {
  int32_t state = kSlotFree;     // open means open and not playing: never played, stopped or paused
  int32_t playMode = kPlayOnce;  // of the last successful PlaySound
  uint64_t play = 0;             // number of the slot's latest play, carried by its completion notice
};

// The notice a play started with a callback window sends when it has played to its end.
inline constexpr uint32_t kNotifySuccessful = 1;
struct SoundNotice {
  Window* window = nullptr;  // the window of the run that started the play
  int slot = -1;
  uint64_t play = 0;
  uint32_t code = kNotifySuccessful;
};

using SoundDeviceOpener = std::unique_ptr<SoundDevice> (*)();

struct SoundState {
  std::array<SoundSlot, kSoundSlotCount> slot{};  // by number (not "slots": Qt takes that word)
  int32_t completionSlot = -1;  // the slot most recently started by a PlaySound, the only one that loops
  uint64_t lastPlay = 0;        // plays are numbered from 1 on, slots and wave buffers alike

  std::unique_ptr<SoundDevice> device;  // opened when a command first needs it
  // Set by the host. How the device is made (nullptr: a silent device that keeps real time).
  SoundDeviceOpener openDevice = nullptr;
  // Set by the host. Receives completion notices on the device's thread and must deliver them,
  // on the commands' thread, to OnSoundNotice. Without it no notice is sent and nothing loops.
  std::function<void(const SoundNotice&)> notify;
  // Set from any thread to end every wait for a sound (mode -1) at once, and all later ones.
  std::atomic<bool> abortWaits = false;
  // Set by the host. While a command waits for a sound to end (mode -1), called on the commands'
  // thread every few milliseconds: it takes in the window system's events without running a section
  // for them (but PAINT), and answers true when the user asked to close a window, which ends the wait.
  std::function<bool()> whileWaiting;
  // Set by the host. Called once when such a wait has ended, to hand over what came meanwhile.
  std::function<void()> afterWaiting;
};

extern SoundState sound;

// The device, opened on first use.
SoundDevice& Device();

// Mode -1: returns when play `play` of the voice has ended, when waits are aborted, or when the
// host's whileWaiting reports a close request.
void WaitForPlayToEnd(int voice, uint64_t play);

}  // namespace rokuro
