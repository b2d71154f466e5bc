// File-type lists of the file dialogs: the fixed list, the lists that filter codes select, and
// filter texts of `\`-separated descriptions and patterns. All texts are code page 932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rokuro {

inline constexpr size_t kDialogTitleLimit = 255;
// A filter text fills a 512-byte buffer that also takes the list's two closing NULs.
inline constexpr size_t kFilterTextLimit = 510;

// One entry of a type list: what the user reads, and the `;`-separated wildcards it stands for.
struct FileFilter {
  std::string_view description;
  std::string_view pattern;
};

// The list of OpenFileReadDlg and OpenFileWriteDlg.
std::span<const FileFilter> OpenFileFilters();

// The entries that a filter code's decimal digits select, most significant digit first (1 to 6).
// A digit outside 1 to 6 ends the list there and clears `valid`.
struct CodedFilters {
  std::vector<FileFilter> entries;
  bool valid = true;
};
CodedFilters FiltersForCode(int32_t code);

// Splits a filter text at its `\` characters into description, pattern, description, pattern...
// The entries view the text. An entry needs both parts: a description left without its pattern is
// dropped, and an empty part ends the list, as it ends the platform's NUL-separated form.
std::vector<FileFilter> ParseFilterText(std::string_view text);

}  // namespace rokuro
