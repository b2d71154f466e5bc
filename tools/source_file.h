// Reading script source files: code page 932 as it is, UTF-8 converted to code page 932.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compact.h"

namespace rokuro {

// Scripts take tens of kilobytes; the cap bounds the tool's time and memory whatever file it is given.
inline constexpr size_t kSourceSizeLimit = 4 * 1024 * 1024;

struct SourceFile {
  std::string text;                  // code page 932
  bool fromUtf8 = false;             // the file was UTF-8 and has been converted
  std::vector<SourcePosition> lost;  // UTF-8 characters with no code page 932 form; each became '?'
};

// Bytes are code page 932, unless they are valid UTF-8 holding at least one multi-byte sequence or
// start with a UTF-8 byte order mark (which is dropped); such text is converted. Fails, with a reason
// in `error`, only for a byte order mark in front of bytes that are not UTF-8.
std::optional<SourceFile> DecodeSource(std::string_view bytes, std::string& error);

// Reads and decodes a file. On failure `error` names the file and the reason.
std::optional<SourceFile> ReadSourceFile(const std::string& path, std::string& error);

}  // namespace rokuro
