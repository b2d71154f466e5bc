// The BMP byte layout without Qt: every pixel form read back exactly, hostile headers refused, the
// 32-bit writer byte for byte.
#include "graphics/bmp_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bmp_builder.h"

namespace rokuro::testing {
namespace {

// Colours here are 0xRRGGBB without alpha; the read test adds 0xFF000000 before comparing.
constexpr uint32_t kBlack = 0;

// An index of -1 stands for a pixel the run-length stream never sets, which must read black.
std::vector<uint32_t> Indexed(const std::vector<uint32_t>& table, const std::vector<int>& indexes) {
  std::vector<uint32_t> colours;
  for (int index : indexes) colours.push_back(index < 0 ? kBlack : table[static_cast<size_t>(index)]);
  return colours;
}

// Ramp(16, 0x111111) runs from 0x000000 to 0xFFFFFF, and Ramp(256, 0x010101) puts grey i at index
// i.
std::vector<uint32_t> Ramp(int count, uint32_t step) {
  std::vector<uint32_t> table;
  for (int i = 0; i < count; ++i) table.push_back(step * static_cast<uint32_t>(i));
  return table;
}

// A file layout with the size and pixels it must decode to, listed top row first whatever order
// the file stores its rows in.
struct ReadCase {
  std::string name;
  BmpLayout layout;
  int width, height;
  std::vector<uint32_t> topRowFirst;  // 0xRRGGBB
};

std::vector<ReadCase> ReadCases() {
  const std::vector<uint32_t> two = {0x112233, 0xAABBCC};
  const std::vector<uint32_t> sixteen = Ramp(16, 0x111111);
  const std::vector<uint32_t> four = {0x111111, 0x222222, 0x333333, 0x444444};
  std::vector<uint32_t> full(256);
  // Each index gets its own colour, so reading a wrong index shows; entry 128, for example, is
  // 0x807F40.
  for (uint32_t i = 0; i < 256; ++i) full[i] = i << 16 | (255 - i) << 8 | i / 2;
  std::vector<ReadCase> cases;

  // Rows of 10 one-bit pixels take 2 bytes, padded to 4; the bottom row comes first.
  cases.push_back({"1 bit, rows padded", Bmp(10, 2, 1, {0x5F, 0x00, 0, 0, 0xA0, 0xC0, 0, 0}).Table(two), 10, 2,
                   Indexed(two, {1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0})});
  // Rows of three nibbles take 2 bytes, padded to 4. The stored bottom row 0x02 0x90 gives 0, 2,
  // 9, and the top row 0x1F 0x70 gives 1, 15, 7.
  cases.push_back({"4 bits", Bmp(3, 2, 4, {0x02, 0x90, 0, 0, 0x1F, 0x70, 0, 0}).Table(sixteen), 3, 2,
                   Indexed(sixteen, {1, 15, 7, 0, 2, 9})});
  // Three colours used: the table is three entries long, and an index past it reads black.
  cases.push_back({"8 bits, short table",
                   Bmp(5, 1, 8, {0, 1, 2, 7, 255, 0, 0, 0}).ColoursUsed(3).Table({0xFF0000, 0x00FF00, 0x0000FF}),
                   5,
                   1,
                   {0xFF0000, 0x00FF00, 0x0000FF, kBlack, kBlack}});
  cases.push_back({"8 bits, 256 colours used",
                   Bmp(3, 1, 8, {0, 128, 255, 0}).ColoursUsed(256).Table(full),
                   3,
                   1,
                   {full[0], full[128], full[255]}});
  // With no masks, 16 bits is 5-5-5 and 0x4210 holds 16 in each channel, which expands to 0x84.
  cases.push_back({"16 bits 5-5-5",
                   Bmp(3, 1, 16, {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x42, 0, 0}),
                   3,
                   1,
                   {0xFF0000, 0x00FF00, 0x848484}});
  // With a 40-byte header the masks follow it; the offset field points past them.
  const BmpLayout rgb565 = Bmp(2, 1, 16, {0x00, 0xF8, 0x10, 0x84}).Compression(3).Masks({0xF800, 0x07E0, 0x001F});
  // 0x8410 in 5-6-5 gives red and blue 16 of 31, expanding to 0x84, and green 32 of 63, expanding
  // to 0x82.
  cases.push_back({"16 bits 5-6-5 bit fields", rgb565, 2, 1, {0xFF0000, 0x848284}});
  // An offset that points into the header is passed over, and the pixels are read after the masks.
  cases.push_back({"16 bits 5-6-5, offset into the header (not used)", rgb565.Offset(20), 2, 1, {0xFF0000, 0x848284}});
  // Pixels are stored blue, green, red, bottom row first, in rows of 9 bytes padded to 12.
  cases.push_back({"24 bits",
                   Bmp(3, 2, 24, {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}),
                   3,
                   2,
                   {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}});
  cases.push_back({"24 bits, top-down",
                   Bmp(3, -2, 24, {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0, 12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0}),
                   3,
                   2,
                   {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}});
  // The fourth bytes 0x77 and 0x00 do not reach the pixels; both read opaque.
  cases.push_back({"32 bits, fourth byte unused",
                   Bmp(2, 1, 32, {0x10, 0x20, 0x30, 0x77, 0xFF, 0xFF, 0xFF, 0x00}),
                   2,
                   1,
                   {0x302010, 0xFFFFFF}});
  // Here the red mask is 0xFF, so the first byte, 0x11, is red.
  cases.push_back(
      {"32 bits, masks inside a 108-byte header",
       Bmp(1, 1, 32, {0x11, 0x22, 0x33, 0x44}).Compression(3).HeaderSize(108).Masks({0xFF, 0xFF00, 0xFF0000}),
       1,
       1,
       {0x112233}});
  // 0xA0 holds the bits 1, 0, 1, and the core header's table entries are 3 bytes each.
  cases.push_back({"core header, 3-byte colour entries",
                   Bmp(3, 1, 1, {0xA0, 0, 0, 0}).HeaderSize(12).Table({0x0000FF, 0xFFFF00}),
                   3,
                   1,
                   {0xFFFF00, 0x0000FF, 0xFFFF00}});
  cases.push_back({"core header, 24 bits", Bmp(1, 1, 24, {1, 2, 3, 0}).HeaderSize(12), 1, 1, {0x030201}});
  cases.push_back(
      {"a gap before the pixels, found by the offset", Bmp(1, 1, 24, {1, 2, 3, 0}).Gap(6), 1, 1, {0x030201}});
  cases.push_back({"an offset past the end is not used", Bmp(1, 1, 24, {1, 2, 3, 0}).Offset(0xFFFF), 1, 1, {0x030201}});

  // Run-length, 8 bits: a run and end of line; a literal run with its pad byte; a move right; the end.
  cases.push_back({"RLE8",
                   Bmp(4, 3, 8, {4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1})
                       .Compression(1)
                       .ColoursUsed(4)
                       .Table(four),
                   4, 3, Indexed(four, {-1, 3, 3, -1, 2, 3, 1, -1, 1, 1, 1, 1})});
  // A run longer than the row is cut at its end, never carried into the next row.
  cases.push_back({"RLE8, run past the row's end",
                   Bmp(2, 2, 8, {5, 1, 0, 0, 1, 0, 0, 1}).Compression(1).ColoursUsed(2).Table(two), 2, 2,
                   Indexed(two, {0, -1, 1, 1})});
  // A move up past the top row ends the bitmap; no end code is needed after it.
  cases.push_back({"RLE8, move past the top",
                   Bmp(2, 2, 8, {0, 2, 1, 1, 1, 1, 0, 2, 0, 5}).Compression(1).ColoursUsed(2).Table(two), 2, 2,
                   Indexed(two, {-1, 1, -1, -1})});
  // The image size of 4 ends the stream at the end code, so the two bytes after it are never read.
  cases.push_back({"RLE8, stream length from the image size",
                   Bmp(1, 1, 8, {1, 1, 0, 1, 0xDE, 0xAD}).Compression(1).ColoursUsed(2).ImageSize(4).Table(two), 1, 1,
                   Indexed(two, {1})});
  // 5,0x12 paints five nibbles taking 1 and 2 in turn. 0,3,0x34,0x50 is a literal of 3, 4, 5 whose
  // two bytes already fill a word.
  cases.push_back({"RLE4: nibbles in turn, literal run",
                   Bmp(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}).Compression(2).ColoursUsed(16).Table(sixteen),
                   5, 2, Indexed(sixteen, {3, 4, 5, -1, -1, 1, 2, 1, 2, 1})});
  // Five nibbles take 3 bytes, and the 0x00 after them pads the run to an even length.
  cases.push_back({"RLE4, odd literal padded to a word",
                   Bmp(5, 1, 4, {0, 5, 0x67, 0x89, 0xA0, 0x00, 0, 1}).Compression(2).ColoursUsed(16).Table(sixteen), 5,
                   1, Indexed(sixteen, {6, 7, 8, 9, 10})});
  return cases;
}

TEST(BmpFormatTest, ReadsEveryFormWithExactPixels) {
  for (const ReadCase& c : ReadCases()) {
    // Every case goes through the builder, so a decoder error shows up as a mismatch here, not as
    // a crash in the layout.
    const std::optional<BmpImage> image = DecodeBmp(BuildBmp(c.layout));
    ASSERT_TRUE(image.has_value()) << c.name;
    EXPECT_EQ(image->width, c.width) << c.name;
    EXPECT_EQ(image->height, c.height) << c.name;
    std::vector<uint32_t> expected;
    for (uint32_t colour : c.topRowFirst) expected.push_back(0xFF000000 | colour);
    EXPECT_EQ(image->pixels, expected) << c.name;
  }
}

TEST(BmpFormatTest, ColourTableBecomesThePalette) {
  // Grey i sits at index i, so entry 200 is 0xC8C8C8 with alpha added.
  std::vector<uint32_t> table = Ramp(256, 0x010101);
  const auto image = DecodeBmp(BuildBmp(Bmp(1, 1, 8, {0, 0, 0, 0}).ColoursUsed(256).Table(table)));
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->colourTable.size(), 256u);
  EXPECT_EQ(image->colourTable[200], 0xFFC8C8C8u);
  // A 24-bit file has no colour table.
  const auto trueColour = DecodeBmp(BuildBmp(Bmp(1, 1, 24, {0, 0, 0, 0})));
  ASSERT_TRUE(trueColour.has_value());
  EXPECT_TRUE(trueColour->colourTable.empty());
}

// Drops the last `last` bytes; Without(file, file.size() - 13) keeps the first 13.
std::vector<uint8_t> Without(std::vector<uint8_t> bytes, size_t last) {
  bytes.resize(bytes.size() - last);
  return bytes;
}

TEST(BmpFormatTest, RefusesShortHostileAndTruncatedFiles) {
  const BmpLayout good = Bmp(3, 2, 24, std::vector<uint8_t>(24, 7));
  auto with = [&good](auto change) {
    BmpLayout layout = good;
    change(layout);
    return BuildBmp(layout);
  };
  std::vector<uint8_t> notBm = BuildBmp(good);
  notBm[1] = 'A';
  std::vector<uint8_t> longHeader = BuildBmp(good);
  // Byte 15 is the second byte of the header size field, turning 40 into 0x1028 = 4136, while the
  // whole file is 14 + 40 + 24 = 78 bytes.
  longHeader[15] = 0x10;  // a header of 4136 bytes in a file of 78
  const std::vector<uint32_t> two = {0, 0xFFFFFF};
  // A 4 x 3 RLE8 base whose stream each case supplies, with an optional image size.
  const BmpLayout rle = Bmp(4, 3, 8, {}).Compression(1).ColoursUsed(2).Table(two);
  auto stream = [&rle](std::vector<uint8_t> bytes, uint32_t imageSize = 0) {
    BmpLayout layout = rle;
    layout.pixels = std::move(bytes);
    layout.imageSize = imageSize;
    return BuildBmp(layout);
  };
  struct Bad {
    const char* name;
    std::vector<uint8_t> file;
  };
  const Bad cases[] = {
      {"empty", {}},
      {"13 bytes", Without(BuildBmp(good), BuildBmp(good).size() - 13)},
      {"no BM", notBm},
      {"header of 20 bytes", with([](BmpLayout& s) { s.headerSize = 20; })},
      {"header longer than the file", longHeader},
      {"header size field cut", Without(BuildBmp(good), BuildBmp(good).size() - 16)},
      {"width 0", with([](BmpLayout& s) { s.width = 0; })},
      {"negative width", with([](BmpLayout& s) { s.width = -3; })},
      {"height 0", with([](BmpLayout& s) { s.height = 0; })},
      {"lowest height", with([](BmpLayout& s) { s.height = INT32_MIN; })},
      {"2 bits", with([](BmpLayout& s) { s.bits = 2; })},
      {"0 bits", with([](BmpLayout& s) { s.bits = 0; })},
      {"embedded JPEG", with([](BmpLayout& s) { s.compression = 4; })},
      {"RLE8 of 24 bits", with([](BmpLayout& s) { s.compression = 1; })},
      {"bit fields of 24 bits", with([](BmpLayout& s) { s.compression = 3; })},
      {"top-down RLE8", with([&rle](BmpLayout& s) {
         s = rle;
         s.height = -3;
         s.pixels = {0, 1};
       })},
      {"colour table cut", with([](BmpLayout& s) {
         // With colours used at 0, an 8-bit table is 256 entries long, but only four entries and
         // no pixels follow.
         s.bits = 8;
         s.table = {1, 2, 3, 4};
         s.pixels = {};
       })},
      {"four billion colours", with([](BmpLayout& s) { s.coloursUsed = 0xFFFFFFFF; })},
      {"bit-field masks cut", with([](BmpLayout& s) {
         // Bit fields with a 40-byte header expect masks after it, and the file ends there.
         s.bits = 16;
         s.compression = 3;
         s.pixels = {};
       })},
      {"last pixel byte missing", Without(BuildBmp(good), 1)},
      {"last row's padding missing", Without(BuildBmp(good), 3)},
      {"stream ends with rows to come", stream({4, 1, 0, 0})},
      {"stream ends inside a pair", stream({4, 1, 0})},
      {"literal run cut", stream({0, 5, 1, 1})},
      {"literal run's pad byte missing", stream({0, 3, 1, 1, 1})},
      {"move cut", stream({0, 2, 1})},
      {"image size past the end", stream({0, 1}, 100)},
      {"image size cuts the stream", stream({4, 1, 0, 1}, 2)},
      // Sizes whose pixels would need gigabytes, in files of a few bytes: refused before allocating.
      {"100000 x 100000", with([](BmpLayout& s) { s.width = s.height = 100000; })},
      {"largest sizes", with([](BmpLayout& s) { s.width = s.height = INT32_MAX; })},
      {"RLE one row past the limit", with([&rle](BmpLayout& s) {
         // One row beyond 8192 square is refused, although its stream is only an end code.
         s = rle;
         s.width = 8192;
         s.height = 8193;
         s.pixels = {0, 1};
       })},
      {"core header 65535 x 65535", with([](BmpLayout& s) {
         // The largest sizes a core header's 16-bit fields can hold.
         s.headerSize = 12;
         s.width = s.height = 65535;
       })},
  };
  for (const Bad& c : cases) EXPECT_FALSE(DecodeBmp(c.file).has_value()) << c.name;
}

// A 4 x 3 surface whose pixel at (x, y) is 0xFF000000 | x << 16 | y << 8 | 0x40, in rows of 5 pixels.
struct Surface {
  // Rows are 5 pixels apart, but the surface is 4 wide. The fifth pixel of each row keeps the
  // filler, so any read past a row's width would show it.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(15, 0xDEADBEEF);
  Surface() {
    for (uint32_t y = 0; y < 3; ++y)
      for (uint32_t x = 0; x < 4; ++x) pixels[y * 5 + x] = 0xFF000000 | x << 16 | y << 8 | 0x40;
  }
  PixelView View() const { return {pixels.data(), 4, 3, 5}; }
};

// The 54-byte header expected for a w x h block: file size 54 + w * h * 4, pixels at offset 54, a
// 40-byte header, one plane, 32 bits, no compression, and four zero fields after the image size.
std::vector<uint8_t> Header(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {'B', 'M'};
  const uint32_t image = width * height * 4;
  Put(bytes, 54 + image, 4);
  Put(bytes, 0, 4);
  Put(bytes, 54, 4);
  Put(bytes, 40, 4);
  Put(bytes, width, 4);
  Put(bytes, height, 4);
  Put(bytes, 1, 2);
  Put(bytes, 32, 2);
  Put(bytes, 0, 4);
  Put(bytes, image, 4);
  for (int i = 0; i < 4; ++i) Put(bytes, 0, 4);
  return bytes;
}

TEST(BmpFormatTest, WritesBlockByteForByteBottomRowFirst) {
  const Surface surface;
  std::vector<uint8_t> expected = Header(2, 2);
  // Block (1, 1) to (2, 2): the row y = 2 first; blue, green, red, 0 per pixel.
  for (uint8_t byte : {0x40, 2, 1, 0, 0x40, 2, 2, 0, 0x40, 1, 1, 0, 0x40, 1, 2, 0}) expected.push_back(byte);
  EXPECT_EQ(EncodeBmpBlock(surface.View(), 1, 1, 2, 2), expected);

  // Parts of a block off the surface are black: here its left column and its bottom row.
  expected = Header(2, 2);
  // The block at (-1, 2) covers rows 2 and 3; row 3 is wholly off the surface and comes first as 8
  // zero bytes, and row 2 gives black for x = -1 and then pixel (0, 2).
  for (uint8_t byte : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 2, 0, 0}) expected.push_back(byte);
  EXPECT_EQ(EncodeBmpBlock(surface.View(), -1, 2, 2, 2), expected);
  expected = Header(1, 1);
  expected.insert(expected.end(), 4, 0);
  // A corner at the extremes of int32_t lies wholly off the surface, and an empty view has no
  // pixels, so both give one black pixel.
  EXPECT_EQ(EncodeBmpBlock(surface.View(), INT32_MAX, INT32_MIN, 1, 1), expected);
  EXPECT_EQ(EncodeBmpBlock(PixelView{}, 0, 0, 1, 1), expected);
}

TEST(BmpFormatTest, WrittenSizesFollowTheBlock) {
  const Surface surface;
  const std::vector<uint8_t> file = EncodeBmpBlock(surface.View(), 0, 0, 100, 50);
  // The sizes follow the block, not the 4 x 3 surface: 54 + 100 * 50 * 4 = 20054.
  ASSERT_EQ(file.size(), 20054u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 54), Header(100, 50));
  const std::pair<int32_t, int32_t> refused[] = {{0, 5},  {5, 0},       {-1, 5},
                                                 {5, -1}, {8193, 8192}, {INT32_MAX, INT32_MAX}};
  // Empty, negative and oversized blocks give an empty vector, not a file.
  for (const auto& [w, h] : refused) EXPECT_TRUE(EncodeBmpBlock(surface.View(), 0, 0, w, h).empty()) << w << " x " << h;
}

TEST(BmpFormatTest, WrittenFileReadsBackTheSamePixels) {
  const Surface surface;
  // The decoder gives pixels top row first with alpha 0xFF, which matches the surface's opaque
  // pixels, though the writer stored them bottom row first and without alpha.
  const auto image = DecodeBmp(EncodeBmpBlock(surface.View(), 0, 0, 4, 3));
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 4);
  ASSERT_EQ(image->height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(image->pixels[static_cast<size_t>(y * 4 + x)], surface.pixels[static_cast<size_t>(y * 5 + x)])
          << x << "," << y;
}

}  // namespace
}  // namespace rokuro::testing
