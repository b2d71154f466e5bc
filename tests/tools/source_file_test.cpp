// Source files: code page 932 kept, UTF-8 converted, losses found, unreadable files refused with a reason.
#include "tools/source_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_files.h"
#include "tools/check.h"

namespace rokuro {
namespace {

using testing::HasSubstr;

// Decodes bytes the test expects to be accepted; on refusal the test fails with the reason, and a
// default SourceFile comes back so the later expectations still run instead of reading an empty
// optional.
SourceFile Decoded(std::string_view bytes) {
  std::string error;
  std::optional<SourceFile> source = DecodeSource(bytes, error);
  EXPECT_TRUE(source) << error;
  return source.value_or(SourceFile{});
}

// A UTF-8 source is marked fromUtf8 and its text comes back re-encoded in code page 932; the text
// is compared after Compact.
TEST(DecodeSource, ConvertsUtf8ToCodePage932) {
  const SourceFile source = Decoded("A{T(\"保存\");}");
  EXPECT_TRUE(source.fromUtf8);
  EXPECT_EQ(Compact(source.text).text, "A{T(\"\x95\xdb\x91\xb6\");}");
}

// Bytes that already are code page 932 pass through unchanged, and fromUtf8 stays false.
TEST(DecodeSource, KeepsCodePage932AsItIs) {
  const std::string_view cp932 = "A{T(\"\x95\xdb\x91\xb6\");}";
  const SourceFile source = Decoded(cp932);
  EXPECT_FALSE(source.fromUtf8);
  EXPECT_EQ(source.text, cp932);
}

// The three-byte UTF-8 byte order mark marks the source as UTF-8 and is not kept in the text.
TEST(DecodeSource, DropsTheByteOrderMark) {
  const SourceFile source = Decoded(
      "\xEF\xBB\xBF"
      "CREATE{}");
  EXPECT_TRUE(source.fromUtf8);
  EXPECT_EQ(source.text, "CREATE{}");
}

// A byte order mark followed by bytes that are not valid UTF-8 is refused rather than read as code
// page 932, and the error names the mark.
TEST(DecodeSource, RefusesAByteOrderMarkBeforeBytesThatAreNoUtf8) {
  std::string error;
  EXPECT_FALSE(
      DecodeSource("\xEF\xBB\xBF"
                   "A{T(\"\x95\xdb\");}",
                   error));
  EXPECT_THAT(error, HasSubstr("byte order mark"));
}

TEST(DecodeSource, CountsColumnsOfAConvertedFileInCharacters) {
  const CompactScript script = Compact(Decoded("\"保存\"x").text);
  EXPECT_EQ(script.positions.back(), (SourcePosition{1, 5}));
}

// U+1F600 has no code page 932 form: lost in quoted text, harmless in a comment.
TEST(DecodeSource, ReportsLostCharactersOnlyWhereTheRunTimeFormKeepsThem) {
  const SourceFile source = Decoded("CREATE{\n  T(\"\xF0\x9F\x98\x80\"); // \xF0\x9F\x98\x80\n}");
  EXPECT_EQ(source.lost, (std::vector<SourcePosition>{{2, 6}, {2, 14}}));
  // Check reports only the lost position that the compacted script still holds; compaction drops
  // the comment, so column 14 is not among its positions.
  const std::vector<Finding> findings = Check(source);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].problem, Problem::kLostCharacter);
  EXPECT_EQ(findings[0].at, (SourcePosition{2, 6}));
}

// ReadSourceFile decodes what it reads in the same way: UTF-8 on disk comes back as code page 932.
TEST(ReadSourceFile, ReadsTheFile) {
  const std::string path = test::TestPath("script");
  test::WriteBytes(path, "CREATE{T(\"保存\");}");
  std::string error;
  const std::optional<SourceFile> source = ReadSourceFile(path, error);
  ASSERT_TRUE(source) << error;
  EXPECT_EQ(source->text, "CREATE{T(\"\x95\xdb\x91\xb6\");}");
}

// One way a path can fail: make prepares the path, reason is text the error must contain, and
// PrintTo shows the case by name.
struct Unreadable {
  const char* name;
  std::string (*make)();  // makes the file and gives its path
  const char* reason;
  friend void PrintTo(const Unreadable& c, std::ostream* out) { *out << c.name; }
};

class UnreadableFile : public testing::TestWithParam<Unreadable> {};

// The error has to name both the path and the reason.
TEST_P(UnreadableFile, GivesTheReason) {
  const std::string path = GetParam().make();
  std::string error;
  EXPECT_FALSE(ReadSourceFile(path, error));
  EXPECT_THAT(error, HasSubstr(path));
  EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile,
                         testing::Values(Unreadable{"Missing", [] { return test::TestPath("missing"); },
                                                    "No such file"},
                                         Unreadable{"Directory",
                                                    [] {
                                                      std::filesystem::create_directories(test::TestPath("directory"));
                                                      return test::TestPath("directory");
                                                    },
                                                    "Is a directory"},
                                         Unreadable{"TooLarge",
                                                    [] {
                                                      const std::string path = test::TestPath("large");
                                                      test::WriteBytes(path, "");
                                                      // Sizing the empty file to one byte past
                                                      // kSourceSizeLimit makes it too large without
                                                      // writing its bytes.
                                                      std::filesystem::resize_file(path, kSourceSizeLimit + 1);
                                                      return path;
                                                    },
                                                    "larger than"}),
                         [](const testing::TestParamInfo<Unreadable>& info) { return info.param.name; });

TEST(ReadSourceFile, RefusesAFileWithoutReadPermission) {
  const std::string path = test::TestPath("locked");
  test::WriteBytes(path, "CREATE{}");
  chmod(path.c_str(), 0);
  // chmod 0 removes read permission, but a user the system lets read anyway still can; access
  // detects that case, and the test is skipped.
  if (access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not hold for this user";
  std::string error;
  EXPECT_FALSE(ReadSourceFile(path, error));
  EXPECT_THAT(error, HasSubstr("Permission denied"));
}

}  // namespace
}  // namespace rokuro
