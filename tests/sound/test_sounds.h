// Sounds made by the tests themselves: wave files of a tone, and tiny standard MIDI files.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace rokuro::testing {

inline void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutText(std::vector<uint8_t>& out, const char* text) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
}

// A 16-bit mono PCM wave file of a sine tone at half of full scale.
inline std::vector<uint8_t> ToneWave(double seconds, double hertz = 440, uint32_t rate = 22050) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  PutLittleEndian(out, 36 + frames * 2, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * 2, 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  PutText(out, "data");
  PutLittleEndian(out, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double value = 16384 * std::sin(2 * std::numbers::pi * hertz * i / rate);
    PutLittleEndian(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(value))) & 0xFFFF, 2);
  }
  return out;
}

// A variable-length quantity of a MIDI file.
inline void PutQuantity(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A MIDI file of one track chunk per entry (already made of events) in format `format`.
inline std::vector<uint8_t> MidiFile(const std::vector<std::vector<uint8_t>>& tracks, uint16_t division = 96,
                                     uint16_t format = 0) {
  std::vector<uint8_t> out;
  PutText(out, "MThd");
  PutBigEndian(out, 6, 4);
  PutBigEndian(out, format, 2);
  PutBigEndian(out, static_cast<uint32_t>(tracks.size()), 2);
  PutBigEndian(out, division, 2);
  for (const std::vector<uint8_t>& events : tracks) {
    PutText(out, "MTrk");
    PutBigEndian(out, static_cast<uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
  }
  return out;
}

// One piano note of `ticks` at 120 beats a minute and 96 ticks a beat (96 ticks = 0.5 s), then the
// end of the track.
inline std::vector<uint8_t> OneNoteMidi(uint32_t ticks) {
  std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000
                                0x00, 0xC0, 0x00,                          // piano
                                0x00, 0x90, 69,   110};                    // note on
  PutQuantity(track, ticks);
  track.insert(track.end(), {0x80, 69, 0});  // note off
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  return MidiFile({track});
}

inline std::string WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path.string();
}

}  // namespace rokuro::testing
