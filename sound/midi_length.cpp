// A small reader of standard MIDI files that walks every event once and keeps only the timing.
#include "sound/midi_length.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace rokuro {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note until the file says otherwise

struct TempoChange {
  uint64_t tick;
  uint32_t microsPerQuarter;
};

// Reads forward through a bounded run of bytes; any read past its end fails the reader.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  bool Byte(uint8_t& out) {
    if (AtEnd()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool BigEndian(int count, uint32_t& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      out = out << 8 | b;
    }
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool Quantity(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      out = out << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool Skip(uint64_t count) {
    if (count > bytes_.size() - at_) return false;
    at_ += count;
    return true;
  }
  bool Tag(const char (&tag)[5]) {
    if (bytes_.size() - at_ < 4 || std::memcmp(bytes_.data() + at_, tag, 4) != 0) return false;
    at_ += 4;
    return true;
  }
  std::span<const uint8_t> Take(uint64_t count) {
    const auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Walks one track chunk: its end tick, and its tempo changes appended to `tempi`.
std::optional<uint64_t> TrackEnd(std::span<const uint8_t> chunk, std::vector<TempoChange>& tempi) {
  ByteReader in(chunk);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (!in.AtEnd()) {
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!in.Quantity(delta) || !in.Byte(status)) return std::nullopt;
    tick += delta;
    bool dataTaken = false;
    if (status < 0x80) {  // running status: this byte is already the first data byte
      if (running == 0) return std::nullopt;
      status = running;
      dataTaken = true;
    }
    if (status < 0xF0) {
      running = status;
      const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (!in.Skip(dataBytes - (dataTaken ? 1 : 0))) return std::nullopt;
      continue;
    }
    // System exclusive and meta events leave running status as it was: a well-formed file gives a
    // status byte after them anyway, and some files lean on it lasting.
    uint32_t length = 0;
    if (status == 0xF0 || status == 0xF7) {
      if (!in.Quantity(length) || !in.Skip(length)) return std::nullopt;
    } else if (status == 0xFF) {
      uint8_t type = 0;
      if (!in.Byte(type) || !in.Quantity(length) || length > in.Left()) return std::nullopt;
      const std::span<const uint8_t> data = in.Take(length);
      if (type == 0x2F) return tick;  // end of track
      if (type == 0x51 && length == 3) {
        const uint32_t tempo = uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2];
        if (tempo > 0) tempi.push_back({tick, tempo});
      }
    } else {
      return std::nullopt;  // system common and real-time bytes have no place in a file
    }
  }
  return tick;
}

// Seconds to the end tick, by SMPTE time or by the tempo map.
std::optional<double> Seconds(uint64_t endTick, uint32_t division, std::vector<TempoChange>& tempi) {
  if (division & 0x8000) {  // SMPTE time: frames per second and ticks per frame; tempo has no say
    const int framesCode = -static_cast<int8_t>(division >> 8);
    const double frames = framesCode == 29 ? 29.97 : framesCode;
    const double ticksPerFrame = division & 0xFF;
    if (frames <= 0 || ticksPerFrame <= 0) return std::nullopt;
    return static_cast<double>(endTick) / (frames * ticksPerFrame);
  }
  std::stable_sort(tempi.begin(), tempi.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double seconds = 0;
  uint64_t tick = 0;
  uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempi) {
    if (change.tick >= endTick) break;
    seconds += static_cast<double>(change.tick - tick) * tempo / 1e6 / division;
    tick = change.tick;
    tempo = change.microsPerQuarter;
  }
  return seconds + static_cast<double>(endTick - tick) * tempo / 1e6 / division;
}

}  // namespace

bool LooksLikeMidi(std::span<const uint8_t> file) {
  return file.size() >= 4 && std::memcmp(file.data(), "MThd", 4) == 0;
}

std::optional<double> MidiFileSeconds(std::span<const uint8_t> file) {
  if (file.size() > kMidiFileLimit) return std::nullopt;
  ByteReader in(file);
  uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
  if (!in.Tag("MThd") || !in.BigEndian(4, headerLength) || headerLength < 6) return std::nullopt;
  if (!in.BigEndian(2, format) || !in.BigEndian(2, tracks) || !in.BigEndian(2, division)) return std::nullopt;
  if (!in.Skip(headerLength - 6) || format > 1 || tracks == 0 || division == 0) return std::nullopt;

  std::vector<TempoChange> tempi;
  uint64_t endTick = 0;
  for (uint32_t found = 0; found < tracks;) {
    uint32_t length = 0;
    const bool isTrack = in.Tag("MTrk");
    if (!isTrack && !in.Skip(4)) return std::nullopt;
    if (!in.BigEndian(4, length) || length > in.Left()) return std::nullopt;
    const std::span<const uint8_t> chunk = in.Take(length);
    if (!isTrack) continue;  // chunks of unknown kinds are skipped
    const std::optional<uint64_t> end = TrackEnd(chunk, tempi);
    if (!end) return std::nullopt;
    endTick = std::max(endTick, *end);
    ++found;
  }

  const std::optional<double> seconds = Seconds(endTick, division, tempi);
  if (!seconds || *seconds > kMidiSecondsLimit) return std::nullopt;
  return seconds;
}

}  // namespace rokuro
