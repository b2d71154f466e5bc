// Conversions through glibc iconv.
#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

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

// The code page's characters, looked up by their bytes: iconv asked for every single byte, and for
// every second byte of a lead byte when a character of that lead byte is first looked up (all lead
// bytes at once take some 15,000 pairs of conversions, most of which a program never needs). A few
// characters have more than one code (the duplicates of the vendor rows, as 87 90 and 81 e0 for
// U+2252); only the code a character converts back to counts as that character, so that no code
// stands for bytes other than its own. 0 marks bytes that form no character (no pair gives U+0000).
class Cp932Table {
 public:
  Cp932Table() {
    const Converters iconvs;
    if (!iconvs.Open()) return;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const char bytes[1] = {static_cast<char>(byte)};
      single_[byte] = RoundTrip(iconvs, {bytes, 1});
      singleValid_[byte] = byte == 0 || single_[byte] != 0;  // byte 0 is the one character U+0000
    }
  }

  std::optional<Cp932Character> At(std::string_view bytes) const {
    if (bytes.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (!IsLeadByte(lead)) {
      if (!singleValid_[lead]) return std::nullopt;
      return Cp932Character{single_[lead], 1};
    }
    if (bytes.size() < 2) return std::nullopt;
    std::call_once(rowRead_[lead - 0x80], [this, lead] { ReadRow(lead); });
    const char16_t code = pairs_[(lead - 0x80) * 256 + static_cast<unsigned char>(bytes[1])];
    if (code == 0) return std::nullopt;
    return Cp932Character{code, 2};
  }

 private:
  static inline const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

  // A pair of conversions of its own for each reading, so that rows read on two threads share nothing.
  struct Converters {
    iconv_t decode = iconv_open("UTF-16LE", "CP932");
    iconv_t encode = iconv_open("CP932", "UTF-16LE");
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
      if (decode != kNoConversion) iconv_close(decode);
      if (encode != kNoConversion) iconv_close(encode);
    }
    bool Open() const { return decode != kNoConversion && encode != kNoConversion; }
  };

  void ReadRow(unsigned lead) const {
    const Converters iconvs;
    if (!iconvs.Open()) return;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      pairs_[(lead - 0x80) * 256 + trail] = RoundTrip(iconvs, {bytes, 2});
    }
  }

  // All of `in` converted, or nothing.
  static std::optional<std::string> Convert(iconv_t cd, std::string_view in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* from = const_cast<char*>(in.data());
    size_t fromLeft = in.size();
    char buffer[8];
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    if (iconv(cd, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1) || fromLeft != 0) return std::nullopt;
    return std::string(buffer, sizeof buffer - toLeft);
  }

  // The one UTF-16 unit that all of `bytes` convert to, when it converts back to them; 0 otherwise.
  static char16_t RoundTrip(const Converters& iconvs, std::string_view bytes) {
    const std::optional<std::string> unit = Convert(iconvs.decode, bytes);
    if (!unit || unit->size() != 2 || Convert(iconvs.encode, *unit) != bytes) return 0;
    const auto code =
        static_cast<char16_t>(static_cast<unsigned char>((*unit)[0]) | static_cast<unsigned char>((*unit)[1]) << 8);
    return code >= 0xD800 && code < 0xE000 ? 0 : code;
  }

  char16_t single_[256] = {};
  bool singleValid_[256] = {};
  mutable std::once_flag rowRead_[128];
  mutable char16_t pairs_[128 * 256] = {};
};

}  // namespace

std::optional<Cp932Character> Cp932CharacterAt(std::string_view bytes) {
  static const Cp932Table table;
  return table.At(bytes);
}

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

std::string Utf8ToCodeSet(std::string_view utf8, const char* codeSet) {
  return Convert(codeSet, "UTF-8", utf8, Utf8Width);
}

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
