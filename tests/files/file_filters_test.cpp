// Filter texts into type lists, type-list entries into Qt name filters, paths into their parts.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "files/file_filters.h"
#include "files/path_parts.h"
#include "platform/file_dialog.h"

namespace rokuro {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Parsed(std::string_view text) {
  Pairs pairs;
  for (const FileFilter& entry : ParseFilterText(text)) pairs.emplace_back(entry.description, entry.pattern);
  return pairs;
}

TEST(FilterTextTest, SplitsAtBackslashesIntoPairs) {
  struct Case {
    std::string text;
    Pairs expected;
  };
  const Case cases[] = {
      {"Text\\*.txt\\All\\*.*\\", {{"Text", "*.txt"}, {"All", "*.*"}}},
      {"Text\\*.txt", {{"Text", "*.txt"}}},
      {"Text\\*.txt\\All", {{"Text", "*.txt"}}},           // a description without its pattern
      {"Text\\*.txt\\\\All\\*.*\\", {{"Text", "*.txt"}}},  // an empty part ends the list
      {"\\*.txt\\", {}},
      {"", {}},
      // ソフト: the second byte of ソ is 0x5C, and stays part of its character.
      {"\x83\x5c\x83\x74\x83\x67\\*.s\\", {{"\x83\x5c\x83\x74\x83\x67", "*.s"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.expected) << c.text;
}

TEST(FilterCodeTest, DigitsSelectEntriesUntilABadOne) {
  struct Case {
    int32_t code;
    std::vector<std::string> patterns;
    bool valid;
  };
  const Case cases[] = {
      {13, {"*.*", "*.bmp"}, true},
      {2, {"*.txt"}, true},
      {654321, {"*.gif", "*.jpg;*jpeg", "*.ico", "*.bmp", "*.txt", "*.*"}, true},
      {8, {}, false},
      {170, {"*.*"}, false},
      {0, {}, true},
  };
  for (const Case& c : cases) {
    const CodedFilters coded = FiltersForCode(c.code);
    std::vector<std::string> patterns;
    for (const FileFilter& entry : coded.entries) patterns.emplace_back(entry.pattern);
    EXPECT_EQ(patterns, c.patterns) << c.code;
    EXPECT_EQ(coded.valid, c.valid) << c.code;
  }
}

// Patterns match as the scripts' platform matches them: without regard to case, `*.*` every file.
TEST(NameFilterTest, ConvertsDescriptionAndPattern) {
  struct Case {
    std::string description, pattern;
    QString expected;
  };
  const Case cases[] = {
      {"\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)", "*.*", QStringLiteral("全ファイル(*.*) (*)")},
      {"Bitmap", "*.BMP", QStringLiteral("Bitmap (*.[bB][mM][pP])")},
      {"JPEG", "*.jpg;*jpeg", QStringLiteral("JPEG (*.[jJ][pP][gG] *[jJ][pP][eE][gG])")},
      {"Two", " a1? ; ;b_2 ", QStringLiteral("Two ([aA]1? [bB]_2)")},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFilter(c.description, c.pattern), c.expected) << c.pattern;
}

TEST(PathPartsTest, SplitsAtTheLastSeparator) {
  struct Case {
    std::string path, folder, name;
  };
  const Case cases[] = {
      {"C:\\data\\a.dat", "C:\\data\\", "a.dat"},
      {"/home/user/a.dat", "/home/user/", "a.dat"},
      {"dir\\sub/a.dat", "dir\\sub/", "a.dat"},
      {"dir/", "dir/", ""},
      {"a.dat", "a.dat", "a.dat"},
      {"/a.dat", "/a.dat", "/a.dat"},  // the first byte is never a separator
      {"", "", ""},
      // 表 is 0x95 0x5C: its second byte is no separator.
      {"dir/\x95\x5c.dat", "dir/", "\x95\x5c.dat"},
      {"\x95\x5c", "\x95\x5c", "\x95\x5c"},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }
}

}  // namespace
}  // namespace rokuro
