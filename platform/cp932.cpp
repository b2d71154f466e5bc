// Conversions through glibc iconv.
#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace rokuro {

namespace {

// Converts with iconv; a byte sequence that the source code set does not hold, or a character the
// target cannot hold, becomes '?', and conversion goes on after it.
// `width` tells how many bytes the character at a position takes in the source code set.
std::string Convert(const char* to, const char* from, std::string_view input, size_t (*width)(unsigned char)) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
  std::string output;
  output.resize(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen with four output bytes per input byte
    // EILSEQ or EINVAL: replace the offending character and step over it.
    if (outLeft == 0) break;
    *out++ = '?';
    --outLeft;
    const size_t skip = std::min(inLeft, width(static_cast<unsigned char>(*in)));
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  output.resize(output.size() - outLeft);
  return output;
}


}  // namespace

std::string CutText(std::string_view text, size_t limit) {
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i > limit) break;
    end = std::min(i, text.size());
  }
  return std::string(text.substr(0, end));
}

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932, Cp932Width); }

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, Utf8Width); }

bool LooksLikeUtf8(std::string_view bytes) {
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0xC2 || c > 0xF4) return false;
    const size_t width = Utf8Width(c);
    if (i + width > bytes.size()) return false;
    for (size_t k = 1; k < width; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
      return false;
    multiByte = true;
    i += width;
  }
  return multiByte;
}

}  // namespace rokuro
