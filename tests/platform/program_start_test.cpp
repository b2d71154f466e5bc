// Starting programs from a command line without a shell.
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace rokuro {
namespace {

TEST(ProgramStartTest, SplitsAtBlanksAndGroupsQuotes) {
  // Blanks and tabs separate words; quotes group and are dropped, so `""` is an empty word and
  // `d"e f"g` joins into "de fg"; trailing blanks add none.
  EXPECT_EQ(SplitCommandLine("  notepad   a.txt\t\"b c.txt\" \"\" d\"e f\"g "),
            (std::vector<std::string>{"notepad", "a.txt", "b c.txt", "", "de fg"}));
  EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(ProgramStartTest, StartsFromPathAndReportsWhatCannotStart) {
  const auto marker = std::filesystem::temp_directory_path() / "rokuro-program-start-test";
  std::filesystem::remove(marker);
  // The program runs detached, so the loop below polls for its marker up to 100 × 20 ms = 2 s.
  EXPECT_TRUE(StartDetachedProgram("touch \"" + marker.string() + "\""));
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
  std::filesystem::remove(marker);

  // A program that cannot be found, or an empty line with no program at all, gives false.
  EXPECT_FALSE(StartDetachedProgram("no-such-program-anywhere"));
  EXPECT_FALSE(StartDetachedProgram(""));
  // No shell: shell syntax is just words.
  EXPECT_FALSE(StartDetachedProgram("; touch /tmp/x"));
}

}  // namespace
}  // namespace rokuro
