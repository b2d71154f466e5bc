// BMP files put together byte by byte in the tests, so that every header field can be set wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace rokuro::testing {

struct BmpSpec {
  int32_t width = 1, height = 1;  // a negative height stores the rows top-down
  uint16_t bits = 24;
  uint32_t compression = 0;       // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t headerSize = 40;       // 12 writes the core header (16-bit sizes, 3-byte colour entries)
  uint32_t coloursUsed = 0;
  uint32_t imageSize = 0;
  std::vector<uint32_t> masks;    // red, green, blue: inside a header of 52 bytes or more, else after it
  std::vector<uint32_t> table;    // colour entries as 0xRRGGBB
  size_t gap = 0;                 // bytes between the colour table and the pixel data
  std::optional<uint32_t> offset; // the file header's offset field; by default where the pixels are
  std::vector<uint8_t> pixels;    // the pixel data as stored

  // Copies with one field changed, to read as a chain: Bmp(2, 1, 8, {...}).ColoursUsed(2).Table({...}).
  BmpSpec Compression(uint32_t v) const { return Changed(&BmpSpec::compression, v); }
  BmpSpec HeaderSize(uint32_t v) const { return Changed(&BmpSpec::headerSize, v); }
  BmpSpec ColoursUsed(uint32_t v) const { return Changed(&BmpSpec::coloursUsed, v); }
  BmpSpec ImageSize(uint32_t v) const { return Changed(&BmpSpec::imageSize, v); }
  BmpSpec Masks(std::vector<uint32_t> v) const { return Changed(&BmpSpec::masks, std::move(v)); }
  BmpSpec Table(std::vector<uint32_t> v) const { return Changed(&BmpSpec::table, std::move(v)); }
  BmpSpec Gap(size_t v) const { return Changed(&BmpSpec::gap, v); }
  BmpSpec Offset(uint32_t v) const { return Changed(&BmpSpec::offset, std::optional<uint32_t>(v)); }

 private:
  template <typename Field, typename Value>
  BmpSpec Changed(Field BmpSpec::*field, Value value) const {
    BmpSpec copy = *this;
    copy.*field = std::move(value);
    return copy;
  }
};

inline BmpSpec Bmp(int32_t width, int32_t height, uint16_t bits, std::vector<uint8_t> pixels) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = bits;
  spec.pixels = std::move(pixels);
  return spec;
}

inline void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& spec) {
  std::vector<uint8_t> dib;
  Put(dib, spec.headerSize, 4);
  if (spec.headerSize == 12) {
    Put(dib, static_cast<uint32_t>(spec.width), 2);
    Put(dib, static_cast<uint32_t>(spec.height), 2);
    Put(dib, 1, 2);
    Put(dib, spec.bits, 2);
  } else {
    Put(dib, static_cast<uint32_t>(spec.width), 4);
    Put(dib, static_cast<uint32_t>(spec.height), 4);
    Put(dib, 1, 2);
    Put(dib, spec.bits, 2);
    Put(dib, spec.compression, 4);
    Put(dib, spec.imageSize, 4);
    Put(dib, 2835, 4);
    Put(dib, 2835, 4);
    Put(dib, spec.coloursUsed, 4);
    Put(dib, 0, 4);
    const bool masksInside = spec.headerSize >= 52;
    if (masksInside)
      for (uint32_t mask : spec.masks) Put(dib, mask, 4);
    dib.resize(spec.headerSize, 0);
    if (!masksInside)
      for (uint32_t mask : spec.masks) Put(dib, mask, 4);
  }
  for (uint32_t colour : spec.table) {
    Put(dib, colour, 3);  // blue, green, red
    if (spec.headerSize != 12) dib.push_back(0);
  }
  dib.resize(dib.size() + spec.gap, 0xEE);
  const uint32_t pixelOffset = static_cast<uint32_t>(14 + dib.size());
  dib.insert(dib.end(), spec.pixels.begin(), spec.pixels.end());

  std::vector<uint8_t> file = {'B', 'M'};
  Put(file, static_cast<uint32_t>(14 + dib.size()), 4);
  Put(file, 0, 4);
  Put(file, spec.offset.value_or(pixelOffset), 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace rokuro::testing
