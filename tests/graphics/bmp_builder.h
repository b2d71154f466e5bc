// BMP files put together byte by byte in the tests, so that every header field can be set wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace rokuro::testing {

struct BmpLayout {
  int32_t width = 1, height = 1;  // a negative height stores the rows top-down
  uint16_t bits = 24;
  uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t headerSize = 40;  // 12 writes the core header (16-bit sizes, 3-byte colour entries)
  uint32_t coloursUsed = 0;
  uint32_t imageSize = 0;
  std::vector<uint32_t> masks;     // red, green, blue: inside a header of 52 bytes or more, else after it
  std::vector<uint32_t> table;     // colour entries as 0xRRGGBB
  size_t gap = 0;                  // bytes between the colour table and the pixel data
  std::optional<uint32_t> offset;  // the file header's offset field; by default where the pixels are
  std::vector<uint8_t> pixels;     // the pixel data as stored

  // Copies with one field changed, to read as a chain: Bmp(2, 1, 8, {...}).ColoursUsed(2).Table({...}).
  BmpLayout Compression(uint32_t v) const { return Changed(&BmpLayout::compression, v); }
  BmpLayout HeaderSize(uint32_t v) const { return Changed(&BmpLayout::headerSize, v); }
  BmpLayout ColoursUsed(uint32_t v) const { return Changed(&BmpLayout::coloursUsed, v); }
  BmpLayout ImageSize(uint32_t v) const { return Changed(&BmpLayout::imageSize, v); }
  BmpLayout Masks(std::vector<uint32_t> v) const { return Changed(&BmpLayout::masks, std::move(v)); }
  BmpLayout Table(std::vector<uint32_t> v) const { return Changed(&BmpLayout::table, std::move(v)); }
  BmpLayout Gap(size_t v) const { return Changed(&BmpLayout::gap, v); }
  BmpLayout Offset(uint32_t v) const { return Changed(&BmpLayout::offset, std::optional<uint32_t>(v)); }

 private:
  template <typename Field, typename Value>
  BmpLayout Changed(Field BmpLayout::*field, Value value) const {
    BmpLayout copy = *this;
    copy.*field = std::move(value);
    return copy;
  }
};

inline BmpLayout Bmp(int32_t width, int32_t height, uint16_t bits, std::vector<uint8_t> pixels) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bits = bits;
  layout.pixels = std::move(pixels);
  return layout;
}

inline void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> BuildBmp(const BmpLayout& layout) {
  std::vector<uint8_t> dib;
  Put(dib, layout.headerSize, 4);
  if (layout.headerSize == 12) {
    Put(dib, static_cast<uint32_t>(layout.width), 2);
    Put(dib, static_cast<uint32_t>(layout.height), 2);
    Put(dib, 1, 2);
    Put(dib, layout.bits, 2);
  } else {
    Put(dib, static_cast<uint32_t>(layout.width), 4);
    Put(dib, static_cast<uint32_t>(layout.height), 4);
    Put(dib, 1, 2);
    Put(dib, layout.bits, 2);
    Put(dib, layout.compression, 4);
    Put(dib, layout.imageSize, 4);
    Put(dib, 2835, 4);
    Put(dib, 2835, 4);
    Put(dib, layout.coloursUsed, 4);
    Put(dib, 0, 4);
    const bool masksInside = layout.headerSize >= 52;
    if (masksInside)
      for (uint32_t mask : layout.masks) Put(dib, mask, 4);
    dib.resize(layout.headerSize, 0);
    if (!masksInside)
      for (uint32_t mask : layout.masks) Put(dib, mask, 4);
  }
  for (uint32_t colour : layout.table) {
    Put(dib, colour, 3);  // blue, green, red
    if (layout.headerSize != 12) dib.push_back(0);
  }
  dib.resize(dib.size() + layout.gap, 0xEE);
  const uint32_t pixelOffset = static_cast<uint32_t>(14 + dib.size());
  dib.insert(dib.end(), layout.pixels.begin(), layout.pixels.end());

  std::vector<uint8_t> file = {'B', 'M'};
  Put(file, static_cast<uint32_t>(14 + dib.size()), 4);
  Put(file, 0, 4);
  Put(file, layout.offset.value_or(pixelOffset), 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace rokuro::testing
