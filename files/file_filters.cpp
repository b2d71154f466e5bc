// File-type lists of the file dialogs.
#include "files/file_filters.h"

#include <iterator>
#include <string>

#include "engine/script_text.h"

namespace rokuro {

namespace {

// "全ファイル(*.*)", "ビットマップ(*.BMP)", "テキスト(*.TXT)", "データファイル(*.DAT)"
constexpr FileFilter kOpenFileFilters[] = {
    {"\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)", "*.*"},
    {"\x83\x72\x83\x62\x83\x67\x83\x7d\x83\x62\x83\x76(*.BMP)", "*.BMP"},
    {"\x83\x65\x83\x4c\x83\x58\x83\x67(*.TXT)", "*.TXT"},
    {"\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b(*.DAT)", "*.DAT"},
};

// Digits 1 to 6: "全ファイル(*.*)", "テキスト ファイル(*.txt)", "ビットマップ ファイル(*.bmp)",
// "アイコン ファイル(*.ico)", "JPEG ファイル(*.jpg;*.jpeg)", "GIF ファイル(*.gif)"
constexpr FileFilter kCodedFilters[] = {
    {"\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)", "*.*"},
    {"\x83\x65\x83\x4c\x83\x58\x83\x67 \x83\x74\x83\x40\x83\x43\x83\x8b(*.txt)", "*.txt"},
    {"\x83\x72\x83\x62\x83\x67\x83\x7d\x83\x62\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b(*.bmp)", "*.bmp"},
    {"\x83\x41\x83\x43\x83\x52\x83\x93 \x83\x74\x83\x40\x83\x43\x83\x8b(*.ico)", "*.ico"},
    {"JPEG \x83\x74\x83\x40\x83\x43\x83\x8b(*.jpg;*.jpeg)", "*.jpg;*jpeg"},
    {"GIF \x83\x74\x83\x40\x83\x43\x83\x8b(*.gif)", "*.gif"},
};
constexpr int kCodedFilterCount = static_cast<int>(std::size(kCodedFilters));

}  // namespace

std::span<const FileFilter> OpenFileFilters() { return kOpenFileFilters; }

CodedFilters FiltersForCode(int32_t code) {
  CodedFilters result;
  if (code <= 0) return result;
  for (const char digit : std::to_string(code)) {
    const int entry = digit - '0';
    if (entry < 1 || entry > kCodedFilterCount) {
      result.valid = false;
      break;
    }
    result.entries.push_back(kCodedFilters[entry - 1]);
  }
  return result;
}

// A `\` that is the second byte of a double-byte character is part of that character, not a
// separator: descriptions such as "ソフト" (0x83 0x5C ...) keep their characters.
std::vector<FileFilter> ParseFilterText(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\') {
      parts.push_back(text.substr(start, i - start));
      start = ++i;
    } else {
      i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
  }
  if (start < text.size()) parts.push_back(text.substr(start));

  std::vector<FileFilter> entries;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() || parts[i + 1].empty()) break;
    entries.push_back({parts[i], parts[i + 1]});
  }
  return entries;
}

}  // namespace rokuro
