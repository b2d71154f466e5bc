// The BMP file byte layout: reading any file into plain 32-bit pixels, writing a 32-bit block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rokuro {

// The most pixels a BMP file may have, read or written: as many as screen 0 may have (8192 x 8192,
// 256 MB of 32-bit pixels). Larger files are refused before anything is allocated for them.
inline constexpr int64_t kMaxBmpPixels = int64_t{8192} * 8192;

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr size_t kBmpInfoHeaderSize = 40;
// A file is read up to this many bytes: the largest bitmap's pixels plus room for headers and a
// colour table. A longer file is read that far; its bitmap must lie within what was read.
inline constexpr size_t kMaxBmpFileBytes = static_cast<size_t>(kMaxBmpPixels) * 4 + (size_t{1} << 20);

// A bitmap read from a file.
struct BmpImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;       // 0xFFRRGGBB, width per row, top row first
  std::vector<uint32_t> colourTable;  // the file's colour entries as 0xFFRRGGBB (the palette), at most 256
};

// Reads a whole BMP file: the 14-byte file header with "BM", then the packed bitmap. Nothing when
// the file is short, truncated, of a form not read here, or larger than kMaxBmpPixels.
std::optional<BmpImage> DecodeBmp(std::span<const uint8_t> file);

// 32-bit pixels to write from (0xAARRGGBB or 0xFFRRGGBB; the top byte is not written).
struct PixelView {
  const uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ptrdiff_t stride = 0;  // in pixels
};

// The w x h block at (x, y) of the view as a 32-bit BMP file: 54 bytes of headers, no colour table,
// rows bottom row first. Pixels of the block that lie outside the view are black. Empty when w or h
// is 0 or less or the block has more than kMaxBmpPixels pixels.
std::vector<uint8_t> EncodeBmpBlock(const PixelView& view, int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace rokuro
