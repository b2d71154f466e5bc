// rokuro-script as the script author runs it: output streams and exit statuses of the built binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_files.h"

namespace rokuro {
namespace {

using testing::HasSubstr;

const std::string kClean = TOOLS_FIXTURES "/clean.script";
const std::string kBroken = TOOLS_FIXTURES "/broken.script";

struct ExitCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
};

class ExitStatus : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatus, Is) { EXPECT_EQ(test::RokuroScript(GetParam().arguments).status, GetParam().status); }

INSTANTIATE_TEST_SUITE_P(Cases, ExitStatus,
                         testing::Values(ExitCase{"CheckClean", {"check", kClean}, 0},
                                         ExitCase{"CheckFindings", {"check", kBroken}, 1},
                                         ExitCase{"CheckMissingFile", {"check", TOOLS_FIXTURES "/none.script"}, 2},
                                         ExitCase{"CheckDirectory", {"check", TOOLS_FIXTURES}, 2},
                                         ExitCase{"CompactClean", {"compact", kClean}, 0},
                                         ExitCase{"CompactMissingFile", {"compact", TOOLS_FIXTURES "/none.script"}, 2},
                                         ExitCase{"Help", {"--help"}, 0}, ExitCase{"NoArguments", {}, 2},
                                         ExitCase{"UnknownCommand", {"frobnicate", kClean}, 2},
                                         ExitCase{"CheckTwoFiles", {"check", kClean, kClean}, 2},
                                         ExitCase{"CompactNoFile", {"compact"}, 2}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// The fixture is UTF-8 with comments, indentation and a tab, a `//`, `??=` and `;{}` in quoted text.
TEST(RokuroScript, CompactWritesTheRunTimeFormInCodePage932) {
  const test::ProgramRun run = test::RokuroScript({"compact", kClean});
  EXPECT_EQ(run.out,
            "CREATE{SetWinSize(320,200);SetCaption(\"\x95\xdb\x91\xb6 // no comment\t\\ ?\?=;{}\");count=0;}"
            "INIT{loop(3){count=count+1;}if(count>=3){call(\"DONE\");}}DONE{return;}");
  EXPECT_EQ(run.err, "");
}

TEST(RokuroScript, CheckPrintsFindingsOnStandardError) {
  const test::ProgramRun run = test::RokuroScript({"check", kBroken});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, kBroken + ":4:5: error: call of a section that does not exist: \"Nowhere\"\n" + kBroken +
                         ":4:5: error: command not allowed here: call cannot be used in CREATE; it " +
                         "belongs in run-time sections\n" + kBroken +
                         ":5:10: error: quoted text has no closing '\"' on its line\n" + kBroken +
                         ":8:1: error: '}' has no matching '{'\n");
}

TEST(RokuroScript, UnreadableFileIsNamedWithItsReason) {
  const test::ProgramRun run = test::RokuroScript({"check", TOOLS_FIXTURES "/none.script"});
  EXPECT_THAT(run.err, HasSubstr("none.script: No such file or directory"));
}

TEST(RokuroScript, CompactRefusesCharactersCodePage932CannotHold) {
  const std::string path = test::TestPath("script");
  test::WriteBytes(path, "CREATE{T(\"\xF0\x9F\x98\x80\");}");
  const test::ProgramRun run = test::RokuroScript({"compact", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr(":1:11: error: character has no code page 932 form"));
}

// A warning is shown but leaves the status clean; an error fails the check.
TEST(RokuroScript, OnlyErrorsFailTheCheck) {
  const std::string path = test::TestPath("script");
  test::WriteBytes(path, "CREATE{}\nINIT{Box(1,2,3,4,,0);}\n");
  const test::ProgramRun warned = test::RokuroScript({"check", path});
  EXPECT_EQ(warned.status, 0);
  EXPECT_THAT(warned.err, HasSubstr(":2:18: warning:"));
  test::WriteBytes(path, "CREATE{}\nINIT{Box(1,2,3);a=b;}\n");
  const test::ProgramRun failed = test::RokuroScript({"check", path});
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, HasSubstr(":2:6: error:"));
}

TEST(RokuroScript, CheckSurvivesBinaryJunk) {
  std::string junk;
  for (int i = 0; i < 70000; ++i) junk += static_cast<char>((i * 7919) % 256);
  const std::string path = test::TestPath("junk");
  test::WriteBytes(path, junk);
  EXPECT_EQ(test::RokuroScript({"check", path}).status, 1);
  EXPECT_EQ(test::RokuroScript({"compact", path}).status, 0);
}

}  // namespace
}  // namespace rokuro
