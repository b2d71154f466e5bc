// The lengths of MIDI files by their own events and tempo, and of wave images by the samples they hold.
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
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x60, 0x80, 60, 0}, kEnd})}),
       0.75},
      {"an end-of-track mark after the last note",
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}, {0x30, 0xFF, 0x2F, 0x00}})}), 0.5},
      {"running status, system exclusive and text",
       MidiFile({Join({{0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0x90, 60, 100,  0x00, 64, 100,
                        0x00, 0xFF, 0x01, 0x02, 'h',  'i',  0x30, 60,   0,  0x00, 64,   0},
                       kEnd})}),
       0.25},
      {"format 1: the tempo track applies to every track",
       MidiFile({Join({kTempo60, kEnd}), Join({{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}, kEnd})}, 96, 1), 1.0},
      {"a track without its end mark", MidiFile({{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}}), 0.25},
      {"SMPTE time: 25 frames of 40 ticks a second",
       MidiFile({Join({{0x00, 0x90, 60, 100, 0x83, 0x74, 0x80, 60, 0}, kEnd})}, 0xE728), 0.5},
      {"a note of a whole day", OneNoteMidi(24 * 60 * 60 * 192), 24 * 60 * 60.0},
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
      {"a note longer than a day", OneNoteMidi(24 * 60 * 60 * 192 + 1)},
      // 40 bytes: the longest delta at the slowest tempo and one tick a beat, some 140 years
      {"the longest delta at the slowest tempo", MidiFile({{0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                            0x7F, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00}},
                                                          1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(MidiFileSeconds(c.file)) << c.what;
}

// A wave in the layout of a wave buffer's image, of any format fields and data size.
Bytes Wave(uint16_t format, uint16_t channels, uint32_t rate, uint32_t bytesPerSecond, uint16_t blockAlign,
           uint16_t bits, size_t dataBytes, const Bytes& extension = {}) {
  Bytes out;
  PutText(out, "RIFF");
  PutLittleEndian(out, static_cast<uint32_t>(20 + extension.size() + 8 + dataBytes), 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLittleEndian(out, static_cast<uint32_t>(16 + extension.size()), 4);
  for (const uint32_t field : {uint32_t{format}, uint32_t{channels}}) PutLittleEndian(out, field, 2);
  for (const uint32_t field : {rate, bytesPerSecond}) PutLittleEndian(out, field, 4);
  for (const uint32_t field : {uint32_t{blockAlign}, uint32_t{bits}}) PutLittleEndian(out, field, 2);
  out.insert(out.end(), extension.begin(), extension.end());
  PutText(out, "data");
  PutLittleEndian(out, static_cast<uint32_t>(dataBytes), 4);
  out.resize(out.size() + dataBytes, 0x80);
  return out;
}

// The length is the samples present over the sample rate; the header's byte rate and sizes are not
// believed.
TEST(WaveLengthTest, SamplesPresentOverTheSampleRate) {
  const Bytes second = MakeWaveImage(22050);
  Bytes padded = ToneWave(0.5);  // a LIST chunk of odd length before the data
  padded.insert(padded.begin() + 36, {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
  // IMA ADPCM, mono, blocks of 256 bytes holding 505 samples each
  const Bytes imaExtension = {2, 0, 0xF9, 0x01};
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
      {"a byte rate of 1 claimed", Wave(1, 1, 22050, 1, 1, 8, 22050), 1.0},
      {"a byte rate of 0 claimed", Wave(1, 1, 22050, 0, 1, 8, 22050), 1.0},
      {"the lowest rate", Wave(1, 1, 1000, 1000, 1, 8, 500), 0.5},
      {"the highest rate", Wave(1, 2, 384000, 1536000, 4, 16, 384000 * 4), 1.0},
      {"IMA ADPCM blocks", Wave(0x11, 1, 22050, 11100, 256, 4, 256 * 10, imaExtension), 5050 / 22050.0},
      {"floating-point samples", Wave(3, 1, 8000, 32000, 4, 32, 32000), 1.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> seconds = WaveFileSeconds(c.image);
    ASSERT_TRUE(seconds) << c.what;
    EXPECT_NEAR(*seconds, c.seconds, 1e-4) << c.what;
  }
}

// Rates outside what the mixer is given, formats no device decodes, and waves that would grow past
// the limit once converted to the mixer's rate are refused; so is what is no wave.
TEST(WaveLengthTest, RefusesWhatNoDevicePlaysWithinBounds) {
  const Bytes second = MakeWaveImage(22050);
  struct Case {
    const char* what;
    Bytes image;
  } cases[] = {
      {"no data chunk", Bytes(second.begin(), second.begin() + 36)},
      {"a MIDI file", OneNoteMidi(48)},
      {"1 sample a second", Wave(1, 1, 1, 1, 1, 8, 25000)},
      {"just below the lowest rate", Wave(1, 1, 999, 999, 1, 8, 100)},
      {"just above the highest rate", Wave(1, 1, 384001, 384001, 1, 8, 100)},
      {"no channels", Wave(1, 0, 22050, 22050, 1, 8, 100)},
      {"no block size", Wave(1, 1, 22050, 22050, 0, 8, 100)},
      {"MPEG data", Wave(0x55, 1, 22050, 4000, 1, 0, 100)},
      {"ADPCM blocks claiming more samples than they hold",
       Wave(0x11, 1, 22050, 11100, 256, 4, 256, {2, 0, 0x03, 0x02})},
      // 2 MB of 8-bit samples at 1000 a second is half an hour: 353 MB at the mixer's rate
      {"more than the limit once converted", Wave(1, 1, 1000, 1000, 1, 8, 2000000)},
  };
  for (const Case& c : cases) EXPECT_FALSE(WaveFileSeconds(c.image)) << c.what;
  EXPECT_TRUE(WaveFileSeconds(Wave(1, 1, 1000, 1000, 1, 8, 1000000))) << "17 minutes at 1000 a second";
}

}  // namespace
}  // namespace rokuro::testing
