// Sound slots: open a file once, then play, pause, resume and stop it by number.
#include "sound/slot_commands.h"

#include <cstdint>
#include <string>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"

namespace rokuro {

namespace {

// Slot n, or error 16 when the table has no such slot.
SoundSlot* SlotNumbered(Call& call, int32_t n) {
  if (n < 0 || n >= kSoundSlotCount) {
    call.Fail(kErrRange, "slot " + std::to_string(n) + " is not 0 to " + std::to_string(kSoundSlotCount - 1));
    return nullptr;
  }
  return &sound.slot[n];
}

// The slot of integer argument 0 when it has been opened: 16 outside the table, 51 when free.
SoundSlot* OpenSlotArg(Call& call, int32_t& n) {
  call.Ints(0, 0, &n);
  if (ErrorPending()) return nullptr;
  SoundSlot* slot = SlotNumbered(call, n);
  if (slot && slot->state == kSlotFree) {
    call.Fail(kErrSlotEmpty, "slot " + std::to_string(n));
    return nullptr;
  }
  return slot;
}

void OpenSlot(Call& call, SoundKind kind, ErrorNumber refused) {
  int32_t n = 0;
  call.Ints(0, 0, &n);
  if (ErrorPending()) return;
  const std::string path = call.ResolvedText(1);
  SoundSlot* slot = SlotNumbered(call, n);
  if (!slot) return;
  if (slot->state != kSlotFree) {
    call.Fail(kErrSlotInUse, "slot " + std::to_string(n));
    return;
  }
  if (!Device().Open(n, kind, path)) {
    call.Fail(refused, "\"" + path + "\"");
    return;
  }
  slot->state = kSlotOpen;
}

// What the device runs when the play ends: the notice to the window that started it.
std::function<void()> NoticeTo(Window* window, int slot, uint64_t play) {
  if (!sound.notify) return {};
  return [notify = sound.notify, notice = SoundNotice{window, slot, play, kNotifySuccessful}] { notify(notice); };
}

}  // namespace

void EntryWaveFile(Call& call) { OpenSlot(call, SoundKind::kWave, kErrWaveFileOpen); }

void EntryMidiFile(Call& call) { OpenSlot(call, SoundKind::kMidi, kErrMidiFileOpen); }

// Modes 0 and 1 return at once and report the end to the window of the run; mode -1 returns only
// when the sound has ended (or the host aborts waits, or the user asks to close a window), and no
// section runs meanwhile.
// A play the device refuses changes nothing and is no error.
void PlaySound(Call& call) {
  int32_t values[2] = {};
  call.Ints(0, 1, values);
  if (ErrorPending()) return;
  const int32_t n = values[0], mode = values[1];
  SoundSlot* slot = SlotNumbered(call, n);
  if (!slot) return;
  if (slot->state == kSlotFree) {
    call.Fail(kErrSlotEmpty, "slot " + std::to_string(n));
    return;
  }
  if (mode < kPlayWait || mode > kPlayLoop) {
    call.Fail(kErrRange, "mode " + std::to_string(mode) + " is not -1 to 1");
    return;
  }
  const uint64_t play = ++sound.lastPlay;
  const bool wait = mode == kPlayWait;
  if (!Device().Play(n, play, wait ? nullptr : NoticeTo(call.window, n, play))) return;
  slot->playMode = mode;
  slot->state = kSlotPlaying;
  slot->play = play;
  sound.completionSlot = n;
  if (wait) WaitForPlayToEnd(n, play);
}

// Pauses a playing slot, resumes an open one. A sound that has ended after mode 0 still counts as
// playing, so the first PauseSound after it only makes it open.
void PauseSound(Call& call) {
  int32_t n = 0;
  SoundSlot* slot = OpenSlotArg(call, n);
  if (!slot) return;
  if (slot->state == kSlotPlaying) {
    if (Device().Pause(n)) slot->state = kSlotOpen;
  } else if (Device().Resume(n)) {
    slot->state = kSlotPlaying;
  }
}

void StopSound(Call& call) {
  int32_t n = 0;
  SoundSlot* slot = OpenSlotArg(call, n);
  if (slot && Device().Stop(n)) slot->state = kSlotOpen;
}

// A dialog box ignores completion notices. The notice names the slot and play it came from, so the
// end of one slot never restarts another, and a notice that was on its way while the slot was
// started again is dropped.
void OnSoundNotice(const SoundNotice& notice, Window* mainWindow) {
  if (notice.window != mainWindow) return;
  const int32_t n = sound.completionSlot;
  if (n < 0 || notice.slot != n) return;
  SoundSlot& slot = sound.slot[n];
  if (notice.play != slot.play || slot.state == kSlotOpen || slot.playMode != kPlayLoop) return;
  if (notice.code != kNotifySuccessful) return;
  Device().Seek(n);
  const uint64_t play = ++sound.lastPlay;
  if (!Device().Play(n, play, NoticeTo(mainWindow, n, play))) {
    slot.state = kSlotOpen;
    sound.completionSlot = -1;
    return;
  }
  slot.play = play;
}

}  // namespace rokuro
