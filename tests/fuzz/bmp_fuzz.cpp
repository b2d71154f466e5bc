// Any bytes as a BMP file: a bitmap read from them keeps its promises, and written back as a 32-bit
// file it reads back pixel for pixel.
#include <span>

#include "graphics/bmp_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// Bitmaps larger than this are not written back: the round trip would only cost time.
constexpr int64_t kRoundTripPixels = 1 << 16;

void CheckBitmap(const BmpImage& image) {
  FUZZ_CHECK(image.width > 0 && image.height > 0);
  FUZZ_CHECK(int64_t{image.width} * image.height <= kMaxBmpPixels);
  FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  FUZZ_CHECK(image.colourTable.size() <= 256);
  for (const uint32_t pixel : image.pixels) FUZZ_CHECK((pixel >> 24) == 0xFF);
  for (const uint32_t colour : image.colourTable) FUZZ_CHECK((colour >> 24) == 0xFF);
}

void CheckRoundTrip(const BmpImage& image) {
  if (int64_t{image.width} * image.height > kRoundTripPixels) return;
  const PixelView view{image.pixels.data(), image.width, image.height, image.width};
  const std::vector<uint8_t> file = EncodeBmpBlock(view, 0, 0, image.width, image.height);
  const std::optional<BmpImage> back = DecodeBmp(file);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(back->width == image.width && back->height == image.height);
  FUZZ_CHECK(back->pixels == image.pixels);
  FUZZ_CHECK(back->colourTable.empty());
}

// Pixels a bitmap may claim and still be decoded here. Larger ones take the same paths at up to
// 256 MB a time; those past kMaxBmpPixels are refused before anything is allocated, so they stay.
constexpr int64_t kDecodedPixels = 1 << 16;

int64_t ClaimedPixels(std::span<const uint8_t> file) {
  auto field = [&](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | file[at + i];
    return value;
  };
  if (file.size() < 26) return 0;
  if (field(14, 4) == 12) return int64_t{field(18, 2)} * field(20, 2);
  const int64_t height = static_cast<int32_t>(field(22, 4));
  return int64_t{static_cast<int32_t>(field(18, 4))} * (height < 0 ? -height : height);
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int64_t claimed = rokuro::ClaimedPixels({data, size});
  if (claimed > rokuro::kDecodedPixels && claimed <= rokuro::kMaxBmpPixels) return 0;
  const std::optional<rokuro::BmpImage> image = rokuro::DecodeBmp(std::span<const uint8_t>(data, size));
  if (!image) return 0;
  rokuro::CheckBitmap(*image);
  rokuro::CheckRoundTrip(*image);
  return 0;
}
