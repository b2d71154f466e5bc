// Any bytes through the code page 932 conversions and cuts: valid UTF-8 out, conversions that settle
// after one round, and cuts that keep to character edges.
#include <string>
#include <string_view>

#include "platform/cp932.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// Strictly valid UTF-8, told by decoding each sequence: no overlong form, no surrogate, nothing past
// U+10FFFF.
bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t width = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (width == 0 || i + width > text.size()) return false;
    uint32_t code = width == 1 ? lead : lead & (0x7F >> width);
    for (size_t k = 1; k < width; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[width] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += width;
  }
  return true;
}

bool AllAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

void CheckConversions(std::string_view bytes) {
  const std::string utf8 = Cp932ToUtf8(bytes);
  FUZZ_CHECK(ValidUtf8(utf8));
  // What code page 932 text reads as is kept by a round through code page 932.
  const std::string back = Utf8ToCp932(utf8);
  FUZZ_CHECK(Cp932ToUtf8(back) == utf8);

  // Any bytes taken as UTF-8 give code page 932 text that reads as valid UTF-8 again.
  FUZZ_CHECK(ValidUtf8(Cp932ToUtf8(Utf8ToCp932(bytes))));

  // Valid UTF-8 with a multi-byte sequence is what LooksLikeUtf8 says yes to, and nothing else.
  FUZZ_CHECK(LooksLikeUtf8(bytes) == (ValidUtf8(bytes) && !AllAscii(bytes)));
}

void CheckCut(std::string_view bytes, size_t limit) {
  const std::string cut = CutText(bytes, limit);
  FUZZ_CHECK(cut.size() <= limit);
  FUZZ_CHECK(bytes.substr(0, cut.size()) == cut);
  // The cut is at the end of a character, counted from the start; only a text's last character may
  // be a lead byte without its second byte.
  size_t edge = 0;
  while (edge < cut.size()) edge += Cp932Width(static_cast<unsigned char>(cut[edge]));
  FUZZ_CHECK(edge == cut.size() || cut.size() == bytes.size());
  // Nothing that fits was left out: the next character would pass the limit.
  if (cut.size() < bytes.size()) {
    FUZZ_CHECK(cut.size() + Cp932Width(static_cast<unsigned char>(bytes[cut.size()])) > limit);
  }
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  rokuro::CheckConversions(bytes);
  rokuro::CheckCut(bytes, data[0]);
  return 0;
}
