// Real plays through the SDL mixer, written by SDL's disk audio driver to a file the test reads back:
// waves, MIDI files and wave buffers sound, waits last as long as the sound, loops keep sounding.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/error_number.h"
#include "sound/sdl/sdl_device.h"
#include "sound/system_device.h"
#include "sound_fixture.h"

namespace rokuro::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWindowFrames = 441;  // loudness is measured over 10 ms of output
constexpr double kQuiet = 50;       // RMS below this (of 32767) counts as silence

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Stretches of sound in the output: start and length in seconds of output.
struct Stretch {
  double start, length;
};

class SdlDeviceTest : public SoundTest {
 protected:
  std::filesystem::path output;

  void UseDevice() override {
    output = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::unique_ptr<SdlDevice> mixer = SdlDevice::Start();
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
    ASSERT_EQ(mixer->Frequency(), 44100);
    ASSERT_EQ(mixer->FrameBytes(), 4);
    sound.device = std::move(mixer);
  }

  // The RMS of each 10 ms of what the device wrote, once it has been closed.
  std::vector<double> Loudness() {
    ReleaseSound();
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> loudness;
    const size_t frames = bytes.size() / 4;
    for (size_t start = 0; start + kWindowFrames <= frames; start += kWindowFrames) {
      double sum = 0;
      for (size_t f = start; f < start + kWindowFrames; ++f) {
        int16_t left;
        std::memcpy(&left, bytes.data() + f * 4, 2);
        sum += double(left) * left;
      }
      loudness.push_back(std::sqrt(sum / kWindowFrames));
    }
    return loudness;
  }

  // Stretches of sound that are separated by at least `gap` seconds of silence.
  static std::vector<Stretch> Stretches(const std::vector<double>& loudness, double gap = 0.1) {
    std::vector<Stretch> stretches;
    int quietRun = 0;
    for (size_t i = 0; i < loudness.size(); ++i) {
      const double at = i * 0.01;
      if (loudness[i] < kQuiet) {
        ++quietRun;
        continue;
      }
      if (stretches.empty() || quietRun * 0.01 >= gap) {
        stretches.push_back({at, 0.01});
      } else {
        stretches.back().length = at + 0.01 - stretches.back().start;
      }
      quietRun = 0;
    }
    return stretches;
  }

  // Runs a waiting play and gives how long it waited.
  double Waited(const char* command, const std::string& args) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Run(command, args), kNoError) << command;
    return Seconds(Clock::now() - start);
  }
};

TEST_F(SdlDeviceTest, AWaveAMidiFileAndAWaveBufferSoundForTheirLengthWhileTheCommandWaits) {
  ASSERT_EQ(Run("EntryWaveFile", "0," + Quoted(File("tone.wav", ToneWave(0.3))), nullptr), kNoError);
  ASSERT_EQ(Run("EntryMidiFile", "1," + Quoted(File("note.mid", OneNoteMidi(58))), nullptr), kNoError);  // 0.30 s
  ASSERT_EQ(RunCreate("WaveBuf", "\"buf\",6615"), kNoError);  // 0.3 s of the initial square wave
  const struct {
    const char* command;
    const char* args;
  } plays[] = {{"PlaySound", "0,-1"}, {"PlaySound", "1,-1"}, {"PlayWaveBuf", "\"buf\",-1"}};
  for (const auto& play : plays) {
    std::this_thread::sleep_for(200ms);
    const double waited = Waited(play.command, play.args);
    EXPECT_GT(waited, 0.25) << play.args;
    EXPECT_LT(waited, 1.0) << play.args;
  }
  std::this_thread::sleep_for(200ms);
  const std::vector<Stretch> stretches = Stretches(Loudness());
  ASSERT_EQ(stretches.size(), 3u);
  // The disk driver keeps time by sleeping, so on a busy machine it writes less than real time; a
  // MIDI file is ended by the clock, a wave by its samples.
  for (const Stretch& s : stretches) {
    EXPECT_GT(s.length, 0.2) << s.start;
    EXPECT_LT(s.length, 0.45) << s.start << ": a MIDI file ends at its last event, not after its tail";
  }
}

TEST_F(SdlDeviceTest, ALoopingSlotAndALoopingWaveBufferKeepSounding) {
  ASSERT_EQ(Run("EntryWaveFile", "0," + Quoted(File("tick.wav", ToneWave(0.15))), nullptr), kNoError);
  ASSERT_EQ(Run("PlaySound", "0,1"), kNoError);
  const Clock::time_point start = Clock::now();
  int notices = 0;
  while (Clock::now() - start < 800ms) notices += DeliverNotices(20ms, 1);
  ASSERT_EQ(Run("StopSound", "0"), kNoError);
  EXPECT_GE(notices, 4);

  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(RunCreate("WaveBuf", "\"buf\",2205"), kNoError);  // 0.1 s
  ASSERT_EQ(Run("PlayWaveBuf", "\"buf\",1"), kNoError);
  std::this_thread::sleep_for(600ms);
  ASSERT_EQ(Run("StopWaveBuf", ""), kNoError);
  std::this_thread::sleep_for(300ms);

  // Each loop sounds on without a break for several times its sound's length.
  const std::vector<Stretch> stretches = Stretches(Loudness(), 0.2);
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_GT(stretches[0].length, 0.45) << "the slot's loop";
  EXPECT_GT(stretches[1].length, 0.3) << "the wave buffer's loop";
  EXPECT_LT(stretches[1].length, 0.8) << "StopWaveBuf";
}

TEST_F(SdlDeviceTest, APausedSlotFallsSilentAndGoesOnWhereItStopped) {
  ASSERT_EQ(Run("EntryWaveFile", "0," + Quoted(File("tone.wav", ToneWave(0.4))), nullptr), kNoError);
  ASSERT_EQ(Run("PlaySound", "0,0"), kNoError);
  std::this_thread::sleep_for(200ms);
  ASSERT_EQ(Run("PauseSound", "0"), kNoError);
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(Run("PauseSound", "0"), kNoError);
  EXPECT_EQ(DeliverNotices(1000ms, 1), 1);
  std::this_thread::sleep_for(100ms);
  const std::vector<Stretch> stretches = Stretches(Loudness());
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_NEAR(stretches[0].length + stretches[1].length, 0.4, 0.06);
  EXPECT_GT(stretches[1].start - stretches[0].start - stretches[0].length, 0.1);
}

TEST_F(SdlDeviceTest, ASecondMidiSlotTakesTheSynthesiserAndTheFirstEndsUnreported) {
  ASSERT_EQ(Run("EntryMidiFile", "1," + Quoted(File("a.mid", OneNoteMidi(96))), nullptr), kNoError);
  ASSERT_EQ(Run("EntryMidiFile", "2," + Quoted(File("b.mid", OneNoteMidi(48))), nullptr), kNoError);
  ASSERT_EQ(Run("PlaySound", "1,1"), kNoError);
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(Run("PlaySound", "2,0"), kNoError);
  SoundNotice notice;
  ASSERT_TRUE(notices.Pop(notice, 1000ms));
  EXPECT_EQ(notice.slot, 2);
  EXPECT_FALSE(notices.Pop(notice, 700ms)) << "slot " << notice.slot;
}

TEST_F(SdlDeviceTest, WithoutTheSoundfontAMidiSlotPlaysSilentlyForItsLength) {
  ReleaseSound();
  setenv("ROKURO_SOUNDFONT", (folder / "missing.sf2").c_str(), 1);
  UseDevice();
  unsetenv("ROKURO_SOUNDFONT");
  ASSERT_EQ(Run("EntryMidiFile", "1," + Quoted(File("note.mid", OneNoteMidi(48))), nullptr), kNoError);
  const double waited = Waited("PlaySound", "1,-1");
  EXPECT_GT(waited, 0.24);
  EXPECT_LT(waited, 0.5);
  EXPECT_TRUE(Stretches(Loudness()).empty());
}

// The time from PlaySound to the mixer handing the first sample of the sound to the audio driver;
// the driver's own buffer of kMixFrames comes on top before it is heard.
std::atomic<int64_t> firstSoundAt{0};

void NoteFirstSound(void*, Uint8* stream, int length) {
  if (firstSoundAt.load() != 0) return;
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  for (int i = 0; i < length / 2; ++i) {
    if (samples[i] != 0) {
      firstSoundAt = Clock::now().time_since_epoch().count();
      return;
    }
  }
}

// The mixer is handed no file the reader refuses: a wave file over 256 MiB (sparse), one at 1 sample
// a second (which it would have grown to hundreds of megabytes), one that is no RIFF wave.
TEST_F(SdlDeviceTest, SoundFilesBeyondTheBoundsAreRefusedBeforeTheMixerDecodesThem) {
  std::vector<uint8_t> header = ToneWave(0.01);
  header.resize(44);
  const std::string huge = File("huge.wav", header);
  std::filesystem::resize_file(huge, uint64_t{3} << 30);
  std::vector<uint8_t> slow = ToneWave(1, 440, 25000);
  slow[24] = 1, slow[25] = slow[26] = slow[27] = 0;
  for (const std::string& path : {huge, File("slow.wav", slow), File("tune.mid", OneNoteMidi(48))}) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Run("EntryWaveFile", "5," + Quoted(path)), kErrWaveFileOpen) << path;
    EXPECT_LT(Clock::now() - start, 1s) << path;
  }
}

TEST_F(SdlDeviceTest, APlayReachesTheDriverWithinAFewBuffers) {
  ASSERT_EQ(Run("EntryWaveFile", "0," + Quoted(File("tone.wav", ToneWave(0.2))), nullptr), kNoError);
  std::vector<double> latencies;
  for (int round = 0; round < 10; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + 7 * round));  // land anywhere in a buffer
    firstSoundAt = 0;
    Mix_SetPostMix(NoteFirstSound, nullptr);
    const int64_t start = Clock::now().time_since_epoch().count();
    ASSERT_EQ(Run("PlaySound", "0,0"), kNoError);
    for (int wait = 0; wait < 100 && firstSoundAt.load() == 0; ++wait) std::this_thread::sleep_for(1ms);
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_NE(firstSoundAt.load(), 0);
    latencies.push_back(Seconds(Clock::duration(firstSoundAt.load() - start)) * 1000);
    ASSERT_EQ(Run("StopSound", "0"), kNoError);
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("PlaySound to mixer output: median %.1f ms, worst %.1f ms; the driver buffer adds %.1f ms\n",
              latencies[latencies.size() / 2], latencies.back(), 1000.0 * kMixFrames / kMixFrequency);
  EXPECT_LT(latencies[latencies.size() / 2], 80);
}

TEST(SystemDeviceTest, WithoutAnAudioDeviceSoundsTakeTheirLengthInSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<SoundDevice> device = OpenSystemSoundDevice();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_NE(dynamic_cast<NullDevice*>(device.get()), nullptr);
  char name[] = "/tmp/sound_test_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string path = WriteFile(std::filesystem::path(name) / "a.wav", ToneWave(0.2));
  ASSERT_TRUE(device->Open(0, SoundKind::kWave, path));
  ASSERT_TRUE(device->Play(0, 1, nullptr));
  const Clock::time_point start = Clock::now();
  while (!device->WaitForEnd(0, 1, sound.abortWaits, 50ms)) {
  }
  EXPECT_GT(Clock::now() - start, 180ms);
  std::filesystem::remove_all(name);
}

}  // namespace
}  // namespace rokuro::testing
