// Plays through SDL2_mixer: slot n on mixer channel n, wave images on the channel after them, MIDI
// files on the mixer's one music stream.
#include "sound/sdl/sdl_device.h"

#include <atomic>
#include <cstdlib>

#include "sound/midi_length.h"
#include "sound/sdl/sdl_library.h"
#include "sound/sound_file.h"
#include "sound/wave_length.h"

namespace rokuro {

namespace {

// A wave's end comes from the mixer; its length, with this much to spare for the mixer's own delay,
// only bounds a wait should that report never come.
constexpr auto kWaveEndAllowance = std::chrono::milliseconds(250);

// The device the mixer's channel callback reports to. The callback has no user data.
std::atomic<SdlDevice*> current{nullptr};

int BytesPerFrame(Uint16 format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

}  // namespace

const char* SoundfontPath() {
  const char* chosen = std::getenv("ROKURO_SOUNDFONT");
  return chosen && *chosen ? chosen : kDefaultSoundfont;
}

std::unique_ptr<SdlDevice> SdlDevice::Start() {
  if (current.load()) return nullptr;
  const SdlLibrary* library = LoadSdlLibrary();
  if (!library) return nullptr;
  const SdlLibrary& sdl = *library;
  sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (sdl.Mix_OpenAudioDevice(static_cast<int>(kMixFrequency), AUDIO_S16SYS, 2, kMixFrames, nullptr, 0) != 0) {
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  sdl.Mix_QuerySpec(&frequency, &format, &channels);
  sdl.Mix_Init(MIX_INIT_MID);
  sdl.Mix_AllocateChannels(kVoiceCount);
  sdl.Mix_SetSoundFonts(SoundfontPath());
  std::unique_ptr<SdlDevice> device(new SdlDevice(sdl, frequency, BytesPerFrame(format, channels)));
  current = device.get();
  sdl.Mix_ChannelFinished(ChannelFinished);
  return device;
}

SdlDevice::SdlDevice(const SdlLibrary& sdl, int frequency, int frameBytes)
    : sdl_(sdl),
      frequency_(frequency),
      frameBytes_(frameBytes),
      tracker_([this](int voice, uint64_t play) { Halt(voice, play); }) {}

// The reports end first, then the sounds, then the mixer and SDL's audio thread.
SdlDevice::~SdlDevice() {
  sdl_.Mix_ChannelFinished(nullptr);
  current = nullptr;
  tracker_.Stop();
  sdl_.Mix_HaltChannel(-1);
  sdl_.Mix_HaltMusic();
  for (std::optional<SlotSound>& sound : slots_) {
    if (sound) Free(*sound);
  }
  if (image_) sdl_.Mix_FreeChunk(image_);
  sdl_.Mix_CloseAudio();
  sdl_.Mix_Quit();
  sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlDevice::ChannelFinished(int channel) {
  if (SdlDevice* device = current.load(); device && channel >= 0 && channel < kVoiceCount) {
    device->tracker_.Finished(channel);
  }
}

SdlDevice::Length SdlDevice::ChunkLength(const Mix_Chunk* chunk) const {
  return PlayTracker::Length(static_cast<double>(chunk->alen) / frameBytes_ / frequency_);
}

void SdlDevice::Free(SlotSound& sound) {
  if (sound.chunk) sdl_.Mix_FreeChunk(sound.chunk);
  if (sound.music) sdl_.Mix_FreeMusic(sound.music);
  sound.chunk = nullptr;
  sound.music = nullptr;
}

// Whatever the voice has on the mixer stops. The tracker must have let go of the play first, so
// that the channel's stop report finds nothing to report.
void SdlDevice::Silence(int voice) {
  sounding_[voice] = 0;
  if (voice == kImageVoice || (slots_[voice] && slots_[voice]->kind == SoundKind::kWave)) {
    sdl_.Mix_HaltChannel(voice);
  } else if (musicSlot_ == voice) {
    sdl_.Mix_HaltMusic();
    musicSlot_ = -1;
  }
}

// A play's length ran out: a MIDI file's last event has passed, or a wave's end report is overdue.
void SdlDevice::Halt(int voice, uint64_t play) {
  std::lock_guard lock(mutex_);
  if (sounding_[voice] == play) Silence(voice);
}

// The file is read and decoded here, outside the lock: loading a soundfont takes a while, and the
// tracker must be able to end other plays on time meanwhile.
bool SdlDevice::Open(int slot, SoundKind kind, const std::string& path) {
  const bool midi = kind == SoundKind::kMidi;
  const std::optional<std::vector<uint8_t>> file = ReadSoundFile(path, midi ? kMidiFileLimit : kWaveImageLimit);
  if (!file || file->empty()) return false;
  SlotSound sound{kind};
  if (midi) {
    const std::optional<double> seconds = MidiFileSeconds(*file);
    if (!seconds) return false;
    sound.length = PlayTracker::Length(*seconds);
    sound.music =
        sdl_.Mix_LoadMUSType_RW(sdl_.SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), MUS_MID, 1);
  } else {
    // Only a RIFF wave the reader accepts reaches the mixer (which would also take other kinds of
    // file): its rate and its size once converted are known to be within bounds before it is decoded.
    if (!ReadWaveSound(*file)) return false;
    sound.chunk = sdl_.Mix_LoadWAV_RW(sdl_.SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1);
    if (!sound.chunk) return false;
    sound.length = ChunkLength(sound.chunk);
  }
  std::lock_guard lock(mutex_);
  slots_[slot] = sound;
  return true;
}

bool SdlDevice::Play(int slot, uint64_t play, std::function<void()> onEnd) {
  std::lock_guard lock(mutex_);
  if (!slots_[slot]) return false;
  const SlotSound& sound = *slots_[slot];
  tracker_.Cancel(slot);
  Silence(slot);
  if (sound.kind == SoundKind::kWave) {
    tracker_.Begin(slot, play, sound.length + kWaveEndAllowance, std::move(onEnd));
    sounding_[slot] = play;
    if (sdl_.Mix_PlayChannel(slot, sound.chunk, 0) < 0) {
      tracker_.Cancel(slot);
      sounding_[slot] = 0;
      return false;
    }
    return true;
  }
  if (musicSlot_ >= 0) {  // the synthesiser changes hands; the other MIDI slot ends unreported
    tracker_.Cancel(musicSlot_);
    Silence(musicSlot_);
  }
  tracker_.Begin(slot, play, sound.length, std::move(onEnd));
  sounding_[slot] = play;
  if (sound.music && sdl_.Mix_PlayMusic(sound.music, 0) == 0) musicSlot_ = slot;
  return true;
}

bool SdlDevice::Pause(int slot) {
  std::lock_guard lock(mutex_);
  if (!slots_[slot]) return false;
  tracker_.Pause(slot);
  if (slots_[slot]->kind == SoundKind::kWave) {
    sdl_.Mix_Pause(slot);
  } else if (musicSlot_ == slot) {
    sdl_.Mix_PauseMusic();
  }
  return true;
}

bool SdlDevice::Resume(int slot) {
  std::lock_guard lock(mutex_);
  if (!slots_[slot]) return false;
  tracker_.Resume(slot);
  if (slots_[slot]->kind == SoundKind::kWave) {
    sdl_.Mix_Resume(slot);
  } else if (musicSlot_ == slot) {
    sdl_.Mix_ResumeMusic();
  }
  return true;
}

bool SdlDevice::Stop(int slot) {
  std::lock_guard lock(mutex_);
  if (!slots_[slot]) return false;
  tracker_.Cancel(slot);
  Silence(slot);
  return true;
}

bool SdlDevice::Seek(int slot) { return Stop(slot); }

void SdlDevice::Close(int slot) {
  std::lock_guard lock(mutex_);
  if (!slots_[slot]) return;
  tracker_.Cancel(slot);
  Silence(slot);
  Free(*slots_[slot]);
  slots_[slot].reset();
}

bool SdlDevice::PlayImage(std::span<const uint8_t> image, uint64_t play, bool loop) {
  StopImage();
  if (!ReadWaveSound(image)) return false;
  Mix_Chunk* chunk = sdl_.Mix_LoadWAV_RW(sdl_.SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
  if (!chunk) return false;
  std::lock_guard lock(mutex_);
  image_ = chunk;
  const std::optional<Length> length = loop ? std::nullopt : std::optional(ChunkLength(chunk) + kWaveEndAllowance);
  tracker_.Begin(kImageVoice, play, length, nullptr);
  sounding_[kImageVoice] = play;
  if (sdl_.Mix_PlayChannel(kImageVoice, chunk, loop ? -1 : 0) < 0) {
    tracker_.Cancel(kImageVoice);
    sounding_[kImageVoice] = 0;
    return false;
  }
  return true;
}

void SdlDevice::StopImage() {
  std::lock_guard lock(mutex_);
  tracker_.Cancel(kImageVoice);
  Silence(kImageVoice);
  if (image_) sdl_.Mix_FreeChunk(image_);
  image_ = nullptr;
}

bool SdlDevice::WaitForEnd(int slot, uint64_t play, const std::atomic<bool>& abort, std::chrono::milliseconds atMost) {
  return tracker_.WaitForEnd(slot, play, abort, atMost);
}

}  // namespace rokuro
