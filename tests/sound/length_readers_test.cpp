// The lengths of MIDI files by their own events and tempo, and of wave images by their headers.
#include <gtest/gtest.h>

#include <optional>

#include "sound/midi_length.h"
#include "sound/wave_buffers.h"
#include "sound/wave_length.h"
#include "test_sounds.h"

namespace rokuro::testing {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
const Bytes kTempo60 = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};  // 1,000,000 microseconds a beat

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(MidiLengthTest, PlaysToTheLastEventOfTheLongestTrack) {
  struct Case {
    const char* what;
    Bytes file;
    double seconds;
  } cases[] = {
      {"a quarter note at the default tempo", MidiFile({Join({{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}, kEnd})}), 0.25},
      {"the tempo of the file", OneNoteMidi(96), 0.5},
      {"a tempo change halfway",
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x60, 0x80, 60, 0}, kEnd})}), 0.75},
      {"an end-of-track mark after the last note",
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}, {0x30, 0xFF, 0x2F, 0x00}})}), 0.5},
      {"running status, system exclusive and text",
       MidiFile({Join({{0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0x90, 60, 100, 0x00, 64, 100, 0x00, 0xFF, 0x01, 0x02,
                        'h', 'i', 0x30, 60, 0, 0x00, 64, 0},
                       kEnd})}),
       0.25},
      {"format 1: the tempo track applies to every track",
       MidiFile({Join({kTempo60, kEnd}), Join({{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}, kEnd})}, 96, 1), 1.0},
      {"a track without its end mark", MidiFile({{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}}), 0.25},
      {"SMPTE time: 25 frames of 40 ticks a second",
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x83, 0x74, 0x80, 60, 0}, kEnd})}, 0xE728), 0.5},
      {"a note of a long delta", OneNoteMidi(0x0FFFFFFF), 0x0FFFFFFF / 192.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> seconds = MidiFileSeconds(c.file);
    ASSERT_TRUE(seconds) << c.what;
    EXPECT_NEAR(*seconds, c.seconds, 1e-9) << c.what;
  }
}

TEST(MidiLengthTest, RefusesWhatIsNoPlayableMidiFile) {
  const Bytes good = OneNoteMidi(48);
  Bytes format2 = good;
  format2[9] = 2;
  Bytes noTracks = good;
  noTracks[11] = 0;
  Bytes moreTracks = good;
  moreTracks[11] = 2;
  Bytes zeroDivision = good;
  zeroDivision[12] = zeroDivision[13] = 0;
  Bytes longChunk = good;
  longChunk[21] += 1;
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"nothing", {}},
      {"a wave file", ToneWave(0.01)},
      {"format 2", format2},
      {"no tracks", noTracks},
      {"fewer tracks than the header says", moreTracks},
      {"division 0", zeroDivision},
      {"a track chunk longer than the file", longChunk},
      {"a cut header", Bytes(good.begin(), good.begin() + 10)},
      {"a five-byte delta", MidiFile({Join({{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}, kEnd})})},
      {"data before any status", MidiFile({Join({{0x00, 60, 100}, kEnd})})},
      {"a system common message", MidiFile({Join({{0x00, 0xF1, 0x00}, kEnd})})},
      {"a meta event longer than its track", MidiFile({{0x00, 0xFF, 0x01, 0x7F, 'x'}})},
      {"a note cut off by the track's end", MidiFile({{0x00, 0x90, 60}})},
  };
  for (const Case& c : cases) EXPECT_FALSE(MidiFileSeconds(c.file)) << c.what;
}

TEST(WaveLengthTest, DataOverBytesPerSecondAsFarAsTheImageHoldsIt) {
  const Bytes second = MakeWaveImage(22050);
  Bytes padded = ToneWave(0.5);  // a LIST chunk of odd length before the data
  padded.insert(padded.begin() + 36, {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
  struct Case {
    const char* what;
    Bytes image;
    double seconds;
  } cases[] = {
      {"a second of a wave buffer", second, 1.0},
      {"the largest wave buffer", MakeWaveImage(65535), 65535 / 22050.0},
      {"16-bit samples", ToneWave(0.3), 0.3},
      {"an odd chunk before the data", padded, 0.5},
      {"data cut short", Bytes(second.begin(), second.begin() + 44 + 11025), 0.5},
  };
  for (const Case& c : cases) {
    const std::optional<double> seconds = WaveFileSeconds(c.image);
    ASSERT_TRUE(seconds) << c.what;
    EXPECT_NEAR(*seconds, c.seconds, 1e-4) << c.what;
  }
  EXPECT_FALSE(WaveFileSeconds(Bytes(second.begin(), second.begin() + 36))) << "no data chunk";
  EXPECT_FALSE(WaveFileSeconds(OneNoteMidi(48))) << "a MIDI file";
  Bytes noRate = second;
  noRate[28] = noRate[29] = 0;
  EXPECT_FALSE(WaveFileSeconds(noRate)) << "no bytes per second";
}

}  // namespace
}  // namespace rokuro::testing
