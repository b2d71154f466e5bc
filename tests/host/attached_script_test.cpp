// The trailer of a script attached by `rokuro-script pack`: found, absent, and every damaged or hostile
// form refused without reading outside the file or allocating what the trailer claims.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/attached_script.h"

namespace rokuro {
namespace {

using State = AttachedScript::State;

const std::string kExecutable = "\x7f" "ELF not really a program, but bytes in front of the script";

std::string Trailer(uint64_t length) {
  std::string bytes(kAttachmentMark);
  for (int i = 0; i < 8; ++i, length >>= 8) bytes += static_cast<char>(length & 0xFF);
  return bytes;
}

std::string FileWith(std::string_view bytes) {
  const std::string path = ::testing::TempDir() + "attached_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

TEST(AttachedScript, FoundBehindTheExecutable) {
  const std::string script = "CREATE{SetCaption(\"\x8e\xc0\x8d\x73\");}INIT{x=1;}";
  const AttachedScript read = ReadAttachedScript(FileWith(kExecutable + AttachmentFor(script)));
  EXPECT_EQ(read.state, State::kFound) << read.problem;
  EXPECT_EQ(read.text, script);
  EXPECT_EQ(read.executableSize, kExecutable.size());
}

TEST(AttachedScript, EdgesOfAWellFormedTrailer) {
  struct Case {
    const char* name;
    std::string file;
    State state;
    std::string text;
    uint64_t executableSize;
  } cases[] = {
      {"empty script", kExecutable + AttachmentFor(""), State::kFound, "", kExecutable.size()},
      {"nothing in front", AttachmentFor("INIT{}"), State::kFound, "INIT{}", 0},
      {"plain executable", kExecutable, State::kNone, "", kExecutable.size()},
      {"empty file", "", State::kNone, "", 0},
      {"shorter than a trailer", std::string(kAttachmentMark), State::kNone, "", kAttachmentMark.size()},
      // A cut-off program has lost its trailer: it is a plain executable, never a misread script.
      {"last byte cut off", (kExecutable + AttachmentFor("INIT{}")).substr(0, kExecutable.size() + 29), State::kNone,
       "", kExecutable.size() + 29},
  };
  for (const Case& c : cases) {
    const AttachedScript read = ReadAttachedScript(FileWith(c.file));
    EXPECT_EQ(read.state, c.state) << c.name << ": " << read.problem;
    EXPECT_EQ(read.text, c.text) << c.name;
    EXPECT_EQ(read.executableSize, c.executableSize) << c.name;
  }
}

TEST(AttachedScript, LengthsThatDoNotFitAreDamage) {
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"one byte more than the file", kExecutable + "INIT{}" + Trailer(kExecutable.size() + 7)},
      {"the trailer's own bytes", Trailer(kAttachmentTrailerSize)},
      {"absurd", kExecutable + Trailer(UINT64_MAX)},
      {"wraps past the trailer", kExecutable + Trailer(UINT64_MAX - kAttachmentTrailerSize + 1)},
  };
  for (const Case& c : cases) {
    const AttachedScript read = ReadAttachedScript(FileWith(c.file));
    EXPECT_EQ(read.state, State::kDamaged) << c.name;
    EXPECT_TRUE(read.text.empty()) << c.name;
    EXPECT_FALSE(read.problem.empty()) << c.name;
  }
}

// A file big enough to hold what the trailer claims is still refused above the limit; the file is
// sparse, so the test writes almost nothing.
TEST(AttachedScript, LengthAboveTheLimitIsDamageEvenWhenTheFileHoldsIt) {
  const std::string path = FileWith("");
  const uint64_t length = kAttachedScriptLimit + 1;
  std::filesystem::resize_file(path, length + 100);
  std::ofstream(path, std::ios::binary | std::ios::app) << Trailer(length);
  const AttachedScript read = ReadAttachedScript(path);
  EXPECT_EQ(read.state, State::kDamaged);
  EXPECT_TRUE(read.text.empty());
}

TEST(AttachedScript, MissingFileOrFolderIsUnreadable) {
  EXPECT_EQ(ReadAttachedScript(::testing::TempDir() + "no such program").state, State::kUnreadable);
  EXPECT_NE(ReadAttachedScript(::testing::TempDir()).state, State::kFound);
}

}  // namespace
}  // namespace rokuro
