// `rokuro FILE.rks`: a first argument naming a script file runs it, read as `rokuro-script run` reads
// it, with that file and the arguments after it as its command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"

namespace rokuro {
namespace {

namespace fs = std::filesystem;

const std::string kCommandLineProbe = TOOLS_FIXTURES "/command_line_probe.rks";
// "引数:" in code page 932: the UTF-8 source was converted.
const std::string kWritten = "\x88\xf8\x90\x94:";

// A fresh folder for the running test, holding a copy of the probe under `name`.
fs::path FolderWithProbe(const std::string& name) {
  const fs::path folder = test::TestPath("folder");
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(kCommandLineProbe, folder / name);
  return folder;
}

// Runs `PROGRAM ARGUMENTS` inside `folder`, bounded in time.
test::ProgramRun RunIn(const fs::path& folder, const std::string& program, const std::string& arguments) {
  return test::RunProgram("sh", {"-c", "cd \"$0\" && exec timeout 30 " + program + " " + arguments, folder.string()});
}

TEST(ScriptFile, RunsWithItsNameAndTheArgumentsAfterItAsTheCommandLine) {
  for (const std::string name : {"probe.rks", "Probe.RKS"}) {
    const fs::path folder = FolderWithProbe(name);
    const test::ProgramRun run = RunIn(folder, ROKURO_BINARY, name + " one '\"two three\"'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::ReadBytes((folder / "probe.txt").string()), kWritten + name + " one two three");
  }
}

TEST(ScriptFile, AnUnreadableOneIsReportedAndNothingStarts) {
  const fs::path folder = FolderWithProbe("probe.rks");
  const test::ProgramRun run = RunIn(folder, ROKURO_BINARY, "missing.rks probe.rks");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "rokuro: cannot read missing.rks: No such file or directory\n");
  EXPECT_FALSE(fs::exists(folder / "probe.txt"));
}

// A packed program's arguments are all its script's command line, whatever their names.
TEST(ScriptFile, APackedProgramRunsItsOwnScript) {
  const fs::path folder = FolderWithProbe("probe.rks");
  const test::ProgramRun pack =
      test::RunProgram(ROKURO_SCRIPT_BINARY, {"pack", kCommandLineProbe, "-o", (folder / "packed").string()});
  ASSERT_EQ(pack.status, 0) << pack.err;
  fs::remove(folder / "probe.rks");
  const test::ProgramRun run = RunIn(folder, "./packed", "other.rks");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::ReadBytes((folder / "probe.txt").string()), kWritten + "./packed other.rks");
}

}  // namespace
}  // namespace rokuro
