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

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<rokuro::BmpImage> image = rokuro::DecodeBmp(std::span<const uint8_t>(data, size));
  if (!image) return 0;
  rokuro::CheckBitmap(*image);
  rokuro::CheckRoundTrip(*image);
  return 0;
}
