// The byte layout of 3D pack files: 12 big-endian 16-bit values per triangle, no header.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rokuro {

inline constexpr int kFileBytesPerTriangle = 24;

// Bits 15..8, then bits 7..0 of every value; values outside 16 bits keep only those bits.
std::vector<uint8_t> EncodePackValues(std::span<const int32_t> values);
// Value i = (byte 2i as a signed byte) × 256 + byte 2i+1, for every whole pair of bytes; `out`
// must hold bytes.size() / 2 values.
void DecodePackValues(std::span<const uint8_t> bytes, std::span<int32_t> out);

}  // namespace rokuro
