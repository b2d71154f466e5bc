// rokuro-script run --quit-after: every run ends by itself, whatever box or failure is left open,
// with the failure line on standard error and the exit status of how it ended. The failing scripts
// are run with --no-check, as the check would refuse them before they run; run checks first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "test_files.h"

namespace rokuro {
namespace {

using testing::HasSubstr;

constexpr int kQuitAfterMs = 400;
// A run that hangs is ended by `timeout` with status 124, long after every deadline.

struct UnattendedCase {
  const char* name;
  const char* script;
  int status;
  const char* failure;  // on standard error; empty for a run without a failure
  friend void PrintTo(const UnattendedCase& c, std::ostream* out) { *out << c.name; }
};

class UnattendedRun : public testing::TestWithParam<UnattendedCase> {};

TEST_P(UnattendedRun, EndsByItself) {
  const UnattendedCase& c = GetParam();
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, c.script);
  const auto start = std::chrono::steady_clock::now();
  const test::ProgramRun run =
      test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run", "--no-check", "--quit-after",
                                   std::to_string(kQuitAfterMs), path});
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_LT(seconds, 15.0);  // three deadlines and a start-up, with room for a loaded machine
  if (*c.failure) {
    EXPECT_THAT(run.err, HasSubstr(c.failure));
  } else {
    EXPECT_THAT(run.err, testing::Not(HasSubstr("error ")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedRun,
    testing::Values(UnattendedCase{"CreateFails", "CREATE{x=zz+1;}", 1, "error 4 in CREATE: x=zz+1"},
                    UnattendedCase{"InitFails", "INIT{y=zz+2;}", 1, "error 4 in INIT: y=zz+2"},
                    UnattendedCase{"DialogSectionFails", "INIT{DlgBox(\"D\");}DCREATE{SetWinSize(100,80);}DINIT{q=zz;}",
                                   1, "q=zz"},
                    UnattendedCase{"MessageBoxLeftOpen", "INIT{MessBox(\"hello\",\"note\",0,0);}", 0, ""},
                    UnattendedCase{"CloseRefused", "CLOSE{refused=1;}", 0, ""}),
    [](const testing::TestParamInfo<UnattendedCase>& info) { return info.param.name; });

// A script still busy at the last deadline is ended by the watch alone: the status of the run so far,
// a line on standard error, and no dump of variables that the script is still changing.
TEST(UnattendedBusyRun, EndsWithoutTheDump) {
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, "CREATE{}INIT{x=0;loop(2000000000){x=x+1;}}");
  const test::ProgramRun run =
      test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run", "--quit-after",
                                   std::to_string(kQuitAfterMs), "--dump-vars", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("still running"));
  EXPECT_THAT(run.out, testing::Not(HasSubstr("error=")));
}

// `end` from TIMER while INIT's box waits: the window goes inside the box's loop, and the process
// ends by itself, run by rokuro-script and as a packed program.
TEST(WindowGoneInsideInitsBox, ProcessEnds) {
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, R"(CREATE{SetTimer(300);}INIT{MessBox("hi","t",0,0);}TIMER{end;})");
  const std::string packed = test::TestPath("-packed");
  ASSERT_EQ(test::RunProgram(ROKURO_SCRIPT_BINARY, {"pack", path, "-o", packed}).status, 0);
  const std::vector<std::vector<std::string>> runs = {{ROKURO_SCRIPT_BINARY, "run", path}, {packed}};
  for (const std::vector<std::string>& command : runs) {
    std::vector<std::string> arguments = {test::kHangLimitSeconds};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const auto start = std::chrono::steady_clock::now();
    const test::ProgramRun run = test::RunProgram("timeout", arguments);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 0) << command.front() << run.err;
    EXPECT_LT(seconds, 15.0) << command.front();
  }
}

// Under the failure line, the failing statement's line and column in the readable source: the
// compactor drops blanks, comments and line breaks, and the position still names the source.
struct LocatedCase {
  const char* name;
  const char* source;
  const char* failure;  // the failure line, then "  at " and the path
  const char* at;       // LINE:COLUMN
  friend void PrintTo(const LocatedCase& c, std::ostream* out) { *out << c.name; }
};

class LocatedFailure : public testing::TestWithParam<std::tuple<LocatedCase, bool>> {};

TEST_P(LocatedFailure, NamesTheSourceLine) {
  const auto& [c, trace] = GetParam();
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, c.source);
  std::vector<std::string> arguments = {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY,        "run", path, "--no-check",
                                        "--quit-after",          std::to_string(kQuitAfterMs)};
  if (trace) arguments.push_back("--trace");
  const test::ProgramRun run = test::RunProgram("timeout", arguments);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr(std::string(c.failure) + "\n  at " + path + ":" + c.at + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocatedFailure,
    testing::Combine(
        testing::Values(
            LocatedCase{"Create", "// set-up\nCREATE{\n  x = zz + 1;\n}\n",
                        "error 4 in CREATE: x=zz+1 — undefined name: zz", "3:3"},
            LocatedCase{"AfterCommentsAndQuotes",
                        "CREATE{}\nINIT{\n  SetCaption(\"a; b // c\"); // a comment; with ;\n\n\tb=foo(;\n}\n",
                        "error 9 in INIT: b=foo( — malformed statement: the parentheses do not pair up", "5:2"},
            LocatedCase{"CalledSection", "CREATE{}\nINIT{ call(\"Work\"); }\nWork{\n  a=1; q=zz;\n}\n",
                        "error 4 in Work: q=zz — undefined name: zz", "4:8"},
            LocatedCase{"AfterDoubleByteText", "CREATE{}\nINIT{ SetCaption(\"\x82\xa0\x82\xa2\"); q=zz; }\n",
                        "error 4 in INIT: q=zz — undefined name: zz", "2:25"},
            LocatedCase{"IndexOutsideTheArray",
                        "CREATE{ Data(\"keys\",1,13); }\nKEYDOWN{}\nINIT{\n  i=13;\n  if(KEY==keys(0,i)){ }\n}\n",
                        "error 10 in INIT: if(KEY==keys(0,i)) — index outside the array: keys(0,13), size 1×13",
                        "5:3"}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<LocatedCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Traced" : "");
    });

// The terminal reads the statement and its texts as they were written: a UTF-8 source's code page 932
// texts come back as UTF-8 in a UTF-8 locale (and in the plain C one).
TEST(UnattendedRun, FailureLineIsInTheTerminalsEncoding) {
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, "CREATE{}\nINIT{ DataInit(\"保存\", 1); }\n");
  for (const char* locale : {"C.UTF-8", "C"}) {
    const test::ProgramRun run = test::RunProgram(
        "env", {std::string("LC_ALL=") + locale, "timeout", test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run",
                "--no-check", path, "--quit-after", std::to_string(kQuitAfterMs)});
    EXPECT_THAT(run.err, HasSubstr("error 12 in INIT: DataInit(\"保存\",1) — no variable of that name: 保存\n"))
        << locale;
  }
}

// --dump-vars names the failure's number, also once the window's closing has cleared the pending one.
TEST(UnattendedRun, DumpedErrorNumberIsTheFailures) {
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, "CREATE{a=1;}\nINIT{ y=zz+2; }\n");
  const test::ProgramRun run =
      test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run", "--no-check", path,
                                   "--quit-after", std::to_string(kQuitAfterMs), "--dump-vars"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("a=1\n"));
  EXPECT_THAT(run.out, HasSubstr("error=4\n"));
}

// Without --no-check, a script the check finds an error in is not run: its findings are printed and
// the status is 1, with no failure line of a run. Warnings alone do not stop it.
TEST(CheckedRun, RefusesAScriptWithErrorsAndRunsOneWithWarnings) {
  const std::string path = test::TestPath(".rks");
  test::WriteBytes(path, "CREATE{}\nINIT{\n  x=zz+1;\n}\n");
  const test::ProgramRun refused = test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run",
                                                                "--quit-after", std::to_string(kQuitAfterMs), path});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr(path + ":3:5: error: variable is read but nothing assigns it: zz"));
  EXPECT_THAT(refused.err, HasSubstr("it was not run"));
  EXPECT_THAT(refused.err, testing::Not(HasSubstr("error 4 in INIT")));

  test::WriteBytes(path, "CREATE{}\nINIT{\n  if(1>0){\n}\n");
  const test::ProgramRun unbalanced = test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run",
                                                                   "--quit-after", std::to_string(kQuitAfterMs), path});
  EXPECT_EQ(unbalanced.status, 1);
  EXPECT_THAT(unbalanced.err, HasSubstr(path + ":2:5: error: '{' is never closed"));

  test::WriteBytes(path, "CREATE{}\nINIT{\n  Box(0,0,9,9,,0);\n}\n");
  const test::ProgramRun warned = test::RunProgram("timeout", {test::kHangLimitSeconds, ROKURO_SCRIPT_BINARY, "run",
                                                               "--quit-after", std::to_string(kQuitAfterMs), path});
  EXPECT_EQ(warned.status, 0) << warned.err;
  EXPECT_THAT(warned.err, HasSubstr(path + ":3:15: warning: empty argument"));
}

}  // namespace
}  // namespace rokuro
