// How the programs start and end outside a person's desktop: without a display they say so in one
// line and exit with status 2 (scripts/run.sh before it installs or builds anything); with
// ROKURO_QUIT_AFTER the editor and packed programs end by themselves, a failing one with its failure
// line on standard error and status 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "test_files.h"

namespace rokuro {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A run that hangs is ended by `timeout` with status 124, long after every deadline.

// The number of lines of a text.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(Start, WithoutADisplayEachProgramSaysSoInOneLine) {
  const std::string script = test::TestPath(".rks");
  test::WriteBytes(script, "CREATE{}\n");
  struct Case {
    const char* name;
    std::vector<std::string> environment;  // for env: -u NAME or NAME=VALUE
    std::vector<std::string> command;
  } cases[] = {
      {"rokuro, nothing set", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"}, {ROKURO_BINARY}},
      {"rokuro, the window system asked for",
       {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
       {ROKURO_BINARY}},
      {"rokuro, a display that is not there",
       {"-u", "WAYLAND_DISPLAY", "DISPLAY=:917", "QT_QPA_PLATFORM=xcb"},
       {ROKURO_BINARY}},
      {"rokuro-script run",
       {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"},
       {ROKURO_SCRIPT_BINARY, "run", script}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.environment;
    arguments.insert(arguments.end(), {"timeout", test::kHangLimitSeconds});
    arguments.insert(arguments.end(), c.command.begin(), c.command.end());
    const test::ProgramRun run = test::RunProgram("env", arguments);
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr("no display to open a window on")) << c.name;
    EXPECT_THAT(run.err, HasSubstr("xvfb-run -a ")) << c.name;
    EXPECT_EQ(Lines(run.err), 1u) << c.name << "\n" << run.err;
  }
}

// run.sh checks for a display first: none of the commands that install or build is reached.
TEST(Start, RunScriptSaysThereIsNoDisplayBeforeBuilding) {
  const fs::path tools = test::TestPath("tools");
  const fs::path called = test::TestPath("called");
  fs::create_directories(tools);
  fs::remove(called);
  for (const char* name : {"cmake", "apt-get", "sudo", "dpkg-query"}) {
    test::WriteBytes((tools / name).string(), "#!/bin/sh\necho \"$0\" >> '" + called.string() + "'\nexit 1\n");
    fs::permissions(tools / name, fs::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  const test::ProgramRun run =
      test::RunProgram("env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                               "PATH=" + tools.string() + ":" + (path ? path : "/usr/bin:/bin"), "bash",
                               ROKURO_SOURCE_DIR "/scripts/run.sh"});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_THAT(run.err, HasSubstr("no display to open a window on"));
  EXPECT_FALSE(fs::exists(called)) << test::ReadBytes(called.string());
}

struct UnattendedProgram {
  test::ProgramRun run;
  double seconds;
};

UnattendedProgram RunUnattended(const std::vector<std::string>& command) {
  std::vector<std::string> arguments = {"ROKURO_QUIT_AFTER=400", "QT_QPA_PLATFORM=offscreen", "timeout",
                                        test::kHangLimitSeconds};
  arguments.insert(arguments.end(), command.begin(), command.end());
  const auto start = std::chrono::steady_clock::now();
  test::ProgramRun run = test::RunProgram("env", arguments);
  return {run, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

TEST(Start, UnattendedEditorEndsByItself) {
  const UnattendedProgram editor = RunUnattended({ROKURO_BINARY});
  EXPECT_EQ(editor.run.status, 0) << editor.run.err;
  EXPECT_LT(editor.seconds, 15.0);  // three deadlines and a start-up, with room for a loaded machine
  EXPECT_THAT(editor.run.err, testing::Not(HasSubstr("error ")));
}

// A failing script shows the box, which the deadline answers, and its failure line is on standard
// error: from a packed program, which has no source to name, and from `rokuro FILE.rks`, which names
// the place in the file.
TEST(Start, UnattendedScriptReportsItsFailureAndEnds) {
  const std::string source = test::TestPath(".rks");
  test::WriteBytes(source, "CREATE{ Data(\"keys\",1,13); }\nINIT{\n  i=13;\n  keys(0,i)=1;\n}\n");
  const std::string program = test::TestPath("program");
  const test::ProgramRun pack = test::RunProgram(ROKURO_SCRIPT_BINARY, {"pack", source, "-o", program});
  ASSERT_EQ(pack.status, 0) << pack.err;
  const std::string line = "error 10 in INIT: keys(0,i)=1 — index outside the array: keys(0,13), size 1×13\n";
  struct Case {
    const char* name;
    std::vector<std::string> command;
    std::string report;
  } cases[] = {
      {"packed program", {program}, line},
      {"rokuro FILE.rks", {ROKURO_BINARY, source}, line + "  at " + source + ":4:3\n"},
  };
  for (const Case& c : cases) {
    const UnattendedProgram run = RunUnattended(c.command);
    EXPECT_EQ(run.run.status, 1) << c.name << "\n" << run.run.err;
    EXPECT_LT(run.seconds, 15.0) << c.name;
    EXPECT_THAT(run.run.err, HasSubstr(c.report)) << c.name;
    if (c.report == line) {
      EXPECT_THAT(run.run.err, testing::Not(HasSubstr("  at "))) << c.name;
    }
  }
}

}  // namespace
}  // namespace rokuro
