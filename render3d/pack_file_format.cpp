// Encoding and decoding the values of 3D pack files.
#include "render3d/pack_file_format.h"

namespace rokuro {

std::vector<uint8_t> EncodePackValues(std::span<const int32_t> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(values.size() * 2);
  for (const int32_t value : values) {
    const auto bits = static_cast<uint32_t>(value);
    bytes.push_back(static_cast<uint8_t>(bits >> 8));
    bytes.push_back(static_cast<uint8_t>(bits));
  }
  return bytes;
}

void DecodePackValues(std::span<const uint8_t> bytes, std::span<int32_t> out) {
  const size_t count = bytes.size() / 2;  // a trailing odd byte is not read
  for (size_t i = 0; i < count && i < out.size(); ++i)
    out[i] = static_cast<int8_t>(bytes[2 * i]) * 256 + bytes[2 * i + 1];
}

}  // namespace rokuro
