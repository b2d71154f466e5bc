// The byte layout of pack files: big-endian 16-bit values, 24 bytes a triangle.
#include <gtest/gtest.h>

#include <vector>

#include "render3d/pack_file_format.h"

namespace rokuro {
namespace {

// Each of the twelve values becomes two bytes, high byte first.
TEST(PackFileFormatTest, OneTriangleIs24BigEndianBytes) {
  const std::vector<int32_t> triangle = {1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 128, 0};
  EXPECT_EQ(EncodePackValues(triangle),
            (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06,
                                  0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0xFF, 0x00, 0x80, 0x00, 0x00}));
}

// Only the low 16 bits are written, and they are read back as a signed number. For example, 40000
// is 0x9C40 and loads as 40000 - 65536 = -25536, and 65541 keeps only 0x0005.
TEST(PackFileFormatTest, ValuesKeepTheirLow16BitsAsSignedNumbers) {
  struct Case {
    int32_t value;
    uint8_t high, low;
    int32_t loaded;
  } cases[] = {{-1, 0xFF, 0xFF, -1},         {40000, 0x9C, 0x40, -25536}, {32767, 0x7F, 0xFF, 32767},
               {-32768, 0x80, 0x00, -32768}, {65536 + 5, 0x00, 0x05, 5},  {-300, 0xFE, 0xD4, -300}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = EncodePackValues(std::vector<int32_t>{c.value});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{c.high, c.low})) << c.value;
    int32_t loaded = 0;
    DecodePackValues(bytes, std::span(&loaded, 1));
    EXPECT_EQ(loaded, c.loaded) << c.value;
  }
}

// Five bytes make two values, 0x0007 and 0xFFFE (-2). The odd last byte is ignored, and the third
// output slot keeps its 99.
TEST(PackFileFormatTest, DecodingReadsWholePairsOnly) {
  const std::vector<uint8_t> bytes = {0x00, 0x07, 0xFF, 0xFE, 0x12};
  std::vector<int32_t> out = {99, 99, 99};
  DecodePackValues(bytes, out);
  EXPECT_EQ(out, (std::vector<int32_t>{7, -2, 99}));
}

}  // namespace
}  // namespace rokuro
