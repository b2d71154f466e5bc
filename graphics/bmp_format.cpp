// BMP files: the headers, colour tables, pixel rows and run-length streams, read with every size and
// offset checked against the bytes present.
#include "graphics/bmp_format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rokuro {

namespace {

constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kMaskedHeaderSize = 52;  // an info header this long holds the three bit-field masks

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kBlack = kOpaque;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return kOpaque | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// One colour channel of a bit-field pixel, scaled to 0..255 with rounding (5 bits: 31 -> 255,
// 16 -> 132). An empty mask gives 0.
struct Channel {
  uint32_t mask = 0, max = 0;
  int shift = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    max = mask >> shift;
  }
  uint32_t operator()(uint32_t pixel) const {
    if (max == 0) return 0;
    return static_cast<uint32_t>((uint64_t{(pixel & mask) >> shift} * 255 + max / 2) / max);
  }
};

// What the headers say, checked against the bytes present.
struct Layout {
  int32_t width = 0, height = 0;
  bool topDown = false;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = kRgb;
  uint32_t imageSize = 0;
  std::array<uint32_t, 3> masks{};      // red, green, blue for 16 and 32 bits
  std::array<uint32_t, 256> colours{};  // colour-table lookup for 1 to 8 bits; entries past the table are black
  std::vector<uint32_t> colourTable;
  size_t pixelStart = 0;  // from the start of the packed bitmap
};

bool ValidForm(uint16_t bits, uint32_t compression, bool topDown) {
  switch (compression) {
    case kRgb: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Run-length streams run from the bottom row up; a top-down one has no meaning.
    case kRle8: return bits == 8 && !topDown;
    case kRle4: return bits == 4 && !topDown;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;  // embedded JPEG or PNG, and other forms, are not read here
  }
}

// The packed bitmap's headers and colour table. `headerOffset` is the file header's offset field
// minus the 14 bytes of the file header.
std::optional<Layout> ReadLayout(std::span<const uint8_t> dib, int64_t headerOffset) {
  if (dib.size() < 4) return std::nullopt;
  const uint32_t headerSize = U32(dib.data());
  Layout layout;
  uint32_t colourCount = 0;
  size_t entrySize = 4;
  size_t tableStart = headerSize;
  if (headerSize == kCoreHeaderSize) {
    // The 12-byte core header is read too: 16-bit width and height (always bottom-up), no
    // compression, and colour entries of 3 bytes (blue, green, red).
    if (dib.size() < kCoreHeaderSize) return std::nullopt;
    layout.width = U16(dib.data() + 4);
    layout.height = U16(dib.data() + 6);
    layout.bitsPerPixel = U16(dib.data() + 10);
    entrySize = 3;
    if (layout.bitsPerPixel <= 8) colourCount = 1u << layout.bitsPerPixel;
  } else if (headerSize >= kBmpInfoHeaderSize) {
    // Longer headers (the later versions) start with the same 40 bytes; what follows them is not
    // used, except the masks.
    if (dib.size() < headerSize) return std::nullopt;
    const int32_t height = static_cast<int32_t>(U32(dib.data() + 8));
    layout.width = static_cast<int32_t>(U32(dib.data() + 4));
    layout.topDown = height < 0;
    layout.height = height == INT32_MIN ? 0 : height < 0 ? -height : height;
    layout.bitsPerPixel = U16(dib.data() + 14);
    layout.compression = U32(dib.data() + 16);
    layout.imageSize = U32(dib.data() + 20);
    const uint32_t coloursUsed = U32(dib.data() + 32);
    colourCount = coloursUsed != 0 ? coloursUsed : layout.bitsPerPixel <= 8 ? 1u << layout.bitsPerPixel : 0;
    if (layout.compression == kBitFields) {
      // With a 40-byte header the three masks follow it, ahead of any colour table.
      const size_t at = headerSize >= kMaskedHeaderSize ? kBmpInfoHeaderSize : headerSize;
      if (at == headerSize) tableStart += 12;
      if (dib.size() < at + 12) return std::nullopt;
      for (size_t i = 0; i < 3; ++i) layout.masks[i] = U32(dib.data() + at + 4 * i);
    }
  } else {
    return std::nullopt;  // no other header size is read
  }

  // A bitmap of no pixels has nothing to draw: refused like any bitmap the platform does not take.
  if (layout.width <= 0 || layout.height <= 0) return std::nullopt;
  if (int64_t{layout.width} * layout.height > kMaxBmpPixels) return std::nullopt;
  if (!ValidForm(layout.bitsPerPixel, layout.compression, layout.topDown)) return std::nullopt;
  if (layout.compression == kRgb && layout.bitsPerPixel == 16) layout.masks = {0x7C00, 0x03E0, 0x001F};

  const uint64_t tableEnd = tableStart + uint64_t{colourCount} * entrySize;
  if (tableEnd > dib.size()) return std::nullopt;
  // The palette holds the table's entries up to 256; a pixel index past the table reads black.
  const size_t kept = std::min<size_t>(colourCount, layout.colours.size());
  layout.colours.fill(kBlack);
  layout.colourTable.resize(kept);
  for (size_t i = 0; i < kept; ++i) {
    const uint8_t* entry = dib.data() + tableStart + i * entrySize;
    layout.colours[i] = layout.colourTable[i] = Rgb(entry[2], entry[1], entry[0]);
  }

  // The pixel data follow the colour table, unless the file header's offset points further on,
  // inside the file: then there is a gap (or masks written where they are not read) and the
  // offset is taken. An offset into the headers or table, or past the end, is not used.
  layout.pixelStart = static_cast<size_t>(tableEnd);
  if (headerOffset > static_cast<int64_t>(tableEnd) && headerOffset < static_cast<int64_t>(dib.size()))
    layout.pixelStart = static_cast<size_t>(headerOffset);
  return layout;
}

// Uncompressed rows, each padded to 4 bytes, bottom row first unless top-down.
bool DecodeRows(const Layout& layout, std::span<const uint8_t> data, uint32_t* out) {
  const size_t width = static_cast<size_t>(layout.width), height = static_cast<size_t>(layout.height);
  const uint64_t stride = (uint64_t{layout.bitsPerPixel} * width + 31) / 32 * 4;
  if (stride * height > data.size()) return false;  // truncated: nothing is drawn
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  const bool plain32 = layout.compression == kRgb && layout.bitsPerPixel == 32;
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* in = data.data() + row * stride;
    uint32_t* to = out + (layout.topDown ? row : height - 1 - row) * width;
    switch (layout.bitsPerPixel) {
      case 1:
        for (size_t x = 0; x < width; ++x) to[x] = layout.colours[(in[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (size_t x = 0; x < width; ++x) to[x] = layout.colours[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (size_t x = 0; x < width; ++x) to[x] = layout.colours[in[x]];
        break;
      case 16:
        for (size_t x = 0; x < width; ++x) {
          const uint32_t v = U16(in + 2 * x);
          to[x] = kOpaque | red(v) << 16 | green(v) << 8 | blue(v);
        }
        break;
      case 24:
        for (size_t x = 0; x < width; ++x, in += 3) to[x] = Rgb(in[2], in[1], in[0]);
        break;
      case 32:
        if (plain32) {  // blue, green, red and an unused byte
          for (size_t x = 0; x < width; ++x, in += 4) to[x] = Rgb(in[2], in[1], in[0]);
        } else {
          for (size_t x = 0; x < width; ++x) {
            const uint32_t v = U32(in + 4 * x);
            to[x] = kOpaque | red(v) << 16 | green(v) << 8 | blue(v);
          }
        }
        break;
    }
  }
  return true;
}

// A run-length stream of 8 or 4 bits per pixel, from the bottom row up. Pairs of bytes: a count
// above 0 repeats the next byte (or its two nibbles in turn); count 0 is followed by 0 end of line,
// 1 end of bitmap, 2 a move right and up by the next two bytes, or n >= 3 pixels given one by one
// and padded to an even number of bytes. Pixels the stream skips stay black; pixels it puts past a
// row's end or above the top row are dropped, never written.
bool DecodeRunLength(const Layout& layout, std::span<const uint8_t> data, uint32_t* out) {
  const bool fourBits = layout.compression == kRle4;
  const int64_t width = layout.width, height = layout.height;
  int64_t x = 0, y = 0;
  auto put = [&](int64_t count, auto indexAt) {
    if (y < height && x < width) {
      uint32_t* row = out + (height - 1 - y) * width;
      const int64_t inside = std::min(count, width - x);
      for (int64_t k = 0; k < inside; ++k) row[x + k] = layout.colours[indexAt(k)];
    }
    x += count;
  };
  size_t i = 0;
  while (y < height) {
    // A stream that stops before the end-of-bitmap code, with rows still to come, is truncated.
    if (data.size() - i < 2) return false;
    const uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      if (fourBits) {
        put(count, [value](int64_t k) { return (k & 1) ? value & 15 : value >> 4; });
      } else {
        put(count, [value](int64_t) { return value; });
      }
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (data.size() - i < 2) return false;
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {
      const size_t bytes = fourBits ? (value + 1u) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t{1};
      if (data.size() - i < padded) return false;
      const uint8_t* literal = data.data() + i;
      if (fourBits) {
        put(value, [literal](int64_t k) { return (k & 1) ? literal[k >> 1] & 15 : literal[k >> 1] >> 4; });
      } else {
        put(value, [literal](int64_t k) { return literal[k]; });
      }
      i += padded;
    }
  }
  return true;  // every row ended: what follows is not looked at
}

}  // namespace

std::optional<BmpImage> DecodeBmp(std::span<const uint8_t> file) {
  if (file.size() < kBmpFileHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::span<const uint8_t> dib = file.subspan(kBmpFileHeaderSize);
  const int64_t headerOffset = int64_t{U32(file.data() + 10)} - static_cast<int64_t>(kBmpFileHeaderSize);
  std::optional<Layout> layout = ReadLayout(dib, headerOffset);
  if (!layout) return std::nullopt;

  std::span<const uint8_t> data = dib.subspan(layout->pixelStart);
  const bool runLength = layout->compression == kRle8 || layout->compression == kRle4;
  if (runLength && layout->imageSize != 0) {
    // The image size of a run-length bitmap is the length of its stream, which must be present.
    if (layout->imageSize > data.size()) return std::nullopt;
    data = data.first(layout->imageSize);
  }
  if (!runLength) {
    // Checked before the pixels are allocated: a file without its rows allocates nothing.
    const uint64_t stride = (uint64_t{layout->bitsPerPixel} * static_cast<uint64_t>(layout->width) + 31) / 32 * 4;
    if (stride * static_cast<uint64_t>(layout->height) > data.size()) return std::nullopt;
  }

  BmpImage image;
  image.width = layout->width;
  image.height = layout->height;
  image.pixels.assign(static_cast<size_t>(layout->width) * static_cast<size_t>(layout->height), kBlack);
  const bool done =
      runLength ? DecodeRunLength(*layout, data, image.pixels.data()) : DecodeRows(*layout, data, image.pixels.data());
  if (!done) return std::nullopt;
  image.colourTable = std::move(layout->colourTable);
  return image;
}

std::vector<uint8_t> EncodeBmpBlock(const PixelView& view, int32_t x, int32_t y, int32_t w, int32_t h) {
  // A block of width or height 0 or less is refused, before any file is touched: a bitmap of no
  // pixels is no file that any reader (this one included) takes back.
  if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxBmpPixels) return {};
  const size_t stride = static_cast<size_t>(w) * 4;  // 32 bits a pixel: rows need no padding
  const size_t imageSize = stride * static_cast<size_t>(h);
  const size_t headers = kBmpFileHeaderSize + kBmpInfoHeaderSize;
  std::vector<uint8_t> file(headers + imageSize);
  uint8_t* p = file.data();
  p[0] = 'B';
  p[1] = 'M';
  Put32(p + 2, static_cast<uint32_t>(file.size()));
  Put32(p + 10, static_cast<uint32_t>(headers));  // reserved fields at 6 and 8 stay 0
  Put32(p + 14, kBmpInfoHeaderSize);
  Put32(p + 18, static_cast<uint32_t>(w));
  Put32(p + 22, static_cast<uint32_t>(h));  // positive: bottom row first
  Put16(p + 26, 1);
  Put16(p + 28, 32);
  Put32(p + 34, static_cast<uint32_t>(imageSize));  // compression 0; resolutions and colour counts 0

  // Block rows and columns that lie on the view; the rest of the block stays black (zero bytes).
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t{x} + w, view.width);
  uint8_t* rows = p + headers;
  for (int64_t row = 0; row < h; ++row) {
    const int64_t sourceY = int64_t{y} + h - 1 - row;
    if (!view.pixels || sourceY < 0 || sourceY >= view.height || left >= right) continue;
    const uint32_t* in = view.pixels + sourceY * view.stride;
    uint8_t* to = rows + static_cast<size_t>(row) * stride + static_cast<size_t>(left - x) * 4;
    for (int64_t sx = left; sx < right; ++sx, to += 4) {
      const uint32_t pixel = in[sx];
      to[0] = static_cast<uint8_t>(pixel);
      to[1] = static_cast<uint8_t>(pixel >> 8);
      to[2] = static_cast<uint8_t>(pixel >> 16);  // to[3] stays 0
    }
  }
  return file;
}

}  // namespace rokuro
