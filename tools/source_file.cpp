// Source files: reading with a size cap, recognising UTF-8, and finding what conversion lost.
#include "source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/script_text.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Conversion turns each UTF-8 character into one code page 932 character, or into '?' when it has
// none, so walking both texts side by side finds the characters that were lost.
std::vector<SourcePosition> LostCharacters(std::string_view utf8, std::string_view cp932) {
  std::vector<SourcePosition> lost;
  SourcePosition at;
  for (size_t i = 0, j = 0; i < utf8.size() && j < cp932.size();) {
    if (cp932[j] == '?' && utf8[i] != '?') lost.push_back(at);
    if (utf8[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
    i += Utf8Width(static_cast<unsigned char>(utf8[i]));
    j += IsLeadByte(static_cast<unsigned char>(cp932[j])) ? 2 : 1;
  }
  return lost;
}

std::string ReadFailure(const std::string& path, const char* reason) { return "cannot read " + path + ": " + reason; }

}  // namespace

std::optional<SourceFile> DecodeSource(std::string_view bytes, std::string& error) {
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (marked) bytes.remove_prefix(kByteOrderMark.size());
  const bool valid = IsAscii(bytes) || LooksLikeUtf8(bytes);
  if (marked && !valid) {
    error = "starts with a UTF-8 byte order mark but is not UTF-8";
    return std::nullopt;
  }
  SourceFile source;
  if (!marked && !LooksLikeUtf8(bytes)) {
    source.text = bytes;
    return source;
  }
  source.fromUtf8 = true;
  source.text = Utf8ToCp932(bytes);
  source.lost = LostCharacters(bytes, source.text);
  return source;
}

std::optional<SourceFile> ReadSourceFile(const std::string& path, std::string& error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = ReadFailure(path, std::strerror(errno));
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
    // Checked while reading, so an endless file such as a device ends the read too.
    if (bytes.size() + n > kSourceSizeLimit) {
      error = ReadFailure(path, ("larger than " + std::to_string(kSourceSizeLimit >> 20) + " MiB").c_str());
      return std::nullopt;
    }
    bytes.append(buffer, n);
  }
  if (std::ferror(file.get())) {
    error = ReadFailure(path, std::strerror(errno));
    return std::nullopt;
  }
  std::optional<SourceFile> source = DecodeSource(bytes, error);
  if (!source) error = ReadFailure(path, error.c_str());
  return source;
}

}  // namespace rokuro
