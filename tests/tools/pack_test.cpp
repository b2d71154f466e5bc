// rokuro-script pack, and the command-line manners of both programs: a packed program runs its script
// from an empty folder with its command line as FILE_NAME; --help and --version answer and exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "host/attached_script.h"
#include "test_files.h"

namespace rokuro {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Writes the current file name into probe.txt beside the program, then ends.
constexpr const char* kFileNameProbe = R"(// what the packed program was started with
CREATE{
	SetWinSize(200,100);
	CreateControl(101,"","ed",0,0,190,20);
}
INIT{
	SetEditText("ed","FILE_NAME");
	OpenFileWrite("probe.txt");
	WriteFileFromEdit("ed");
	CloseFile;
	end;
}
)";

// A fresh, empty folder for the running test.
fs::path EmptyFolder(std::string_view name) {
  const fs::path folder = test::TestPath(name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Runs `./PROGRAM ARGUMENTS` inside `folder`, bounded in time.
test::ProgramRun RunInFolder(const fs::path& folder, const std::string& program, const std::string& arguments) {
  // The folder travels as the shell's $0 rather than inside the command text, so its path needs no
  // quoting; exec hands the program's exit status straight back, and timeout stops a program that
  // never ends. The arguments are spliced in unquoted, so the shell splits and unquotes them as a
  // user's shell would.
  return test::RunProgram("sh", {"-c", "cd \"$0\" && exec timeout 30 ./" + program + " " + arguments, folder.string()});
}

// Packs the file-name probe into a program named after `name` and returns its path; `extra` goes
// after the output option. A failed pack is recorded with EXPECT, because ASSERT cannot be used in
// a function that returns a value, and the path is returned even then.
std::string PackedProbe(std::string_view name, const std::vector<std::string>& extra = {}) {
  const std::string source = test::TestPath(std::string(name) + ".rks");
  test::WriteBytes(source, kFileNameProbe);
  const std::string program = test::TestPath(name);
  std::vector<std::string> arguments = {"pack", source, "-o", program};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const test::ProgramRun pack = test::RokuroScript(arguments);
  EXPECT_EQ(pack.status, 0) << pack.err;
  return program;
}

TEST(Pack, ProgramRunsFromAnEmptyFolderWithItsCommandLine) {
  const fs::path folder = EmptyFolder("folder");
  // Moving the packed program into an empty folder leaves nothing beside it, so its script can
  // only come from the program file itself.
  fs::rename(PackedProbe("probe"), folder / "probe");
  EXPECT_NE(fs::status(folder / "probe").permissions() & fs::perms::owner_exec, fs::perms::none);

  // The shell turns '"two three"' into one argument that still holds its double quotes, and
  // --helpx checks that a longer word is not read as --help. The expected line shows the program
  // path as typed, then the arguments joined by single blanks with those double quotes gone.
  const test::ProgramRun run = RunInFolder(folder, "probe", "one '\"two three\"' --helpx");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::ReadBytes((folder / "probe.txt").string()), "./probe one two three --helpx");
}

TEST(Pack, PackedProgramAnswersHelpAndVersionAsRokuroDoes) {
  const fs::path folder = EmptyFolder("folder");
  fs::rename(PackedProbe("probe"), folder / "probe");
  const test::ProgramRun version = RunInFolder(folder, "probe", "--version");
  EXPECT_EQ(version.out, "rokuro " ROKURO_VERSION "\n");
  const test::ProgramRun help = RunInFolder(folder, "probe", "--help");
  EXPECT_THAT(help.out, HasSubstr("Runs the script attached to this program"));
  // INIT writes probe.txt, so its absence shows that neither --version nor --help started the
  // script.
  EXPECT_FALSE(fs::exists(folder / "probe.txt"));  // neither ran the script
}

// Packing with a packed program as the run-time replaces its script instead of adding a second one.
TEST(Pack, PackedProgramAsTheRunTimeLendsOnlyItsExecutable) {
  const std::string first = PackedProbe("first");
  const std::string second = PackedProbe("second", {"--runtime", first});
  // Both programs pack the same probe text, so equal sizes show that the second holds one script,
  // not the first one's plus its own.
  EXPECT_EQ(fs::file_size(second), fs::file_size(first));
  const AttachedScript read = ReadAttachedScript(second);
  ASSERT_EQ(read.state, AttachedScript::State::kFound);
  // The executable part recorded in the second program is exactly as large as the plain run-time
  // binary, so only that part of the first program was taken.
  EXPECT_EQ(read.executableSize, fs::file_size(ROKURO_BINARY));
}

// A file pack was writing, beside the output: none may be left behind.
bool TemporaryLeftBeside(const std::string& output) {
  const fs::path path(output);
  // For an output ".../program" this looks for entries starting with ".program." in the same
  // folder.
  const std::string prefix = "." + path.filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    if (entry.path().filename().string().starts_with(prefix)) return true;
  }
  return false;
}

TEST(Pack, RefusesAndWritesNothing) {
  const std::string output = test::TestPath("program");
  const std::string runtimeCopy = test::TestPath("runtime");
  // Packing onto a copy of the run-time keeps the real binary away from the case that names the
  // same file as output and run-time.
  fs::copy_file(ROKURO_BINARY, runtimeCopy, fs::copy_options::overwrite_existing);
  const std::string source = test::TestPath("source.rks");
  fs::copy_file(TOOLS_FIXTURES "/clean.script", source, fs::copy_options::overwrite_existing);
  const std::string text = test::TestPath("text");
  test::WriteBytes(text, "not a program\n");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* message;
    std::string untouched;  // a file that must keep its size
  } cases[] = {
      {"no output", {"pack", TOOLS_FIXTURES "/clean.script"}, 2, "usage: rokuro-script pack", ""},
      {"no file", {"pack", "-o", output}, 2, "usage: rokuro-script pack", ""},
      {"unknown option", {"pack", TOOLS_FIXTURES "/clean.script", "-o", output, "--strip"}, 2, "usage:", ""},
      {"errors in the script", {"pack", TOOLS_FIXTURES "/broken.script", "-o", output}, 1, "has errors", ""},
      {"missing source", {"pack", TOOLS_FIXTURES "/none.script", "-o", output}, 2, "none.script", ""},
      {"missing run-time",
       {"pack", TOOLS_FIXTURES "/clean.script", "-o", output, "--runtime", output + ".none"},
       2,
       "cannot use the run-time",
       ""},
      {"onto the run-time",
       {"pack", TOOLS_FIXTURES "/clean.script", "-o", runtimeCopy, "--runtime", runtimeCopy},
       2,
       "is the run-time itself",
       runtimeCopy},
      {"onto the script", {"pack", source, "-o", source}, 2, "is the script itself", source},
      {"a text as the run-time",
       {"pack", TOOLS_FIXTURES "/clean.script", "-o", output, "--runtime", text},
       2,
       "no executable program",
       ""},
      {"a device as the run-time",
       {"pack", TOOLS_FIXTURES "/clean.script", "-o", output, "--runtime", "/dev/zero"},
       2,
       "no regular file",
       ""},
      {"another program as the run-time",
       {"pack", TOOLS_FIXTURES "/clean.script", "-o", output, "--runtime", ROKURO_SCRIPT_BINARY},
       2,
       "no rokuro executable",
       ""},
  };
  for (const Case& c : cases) {
    // A size is recorded only for cases that name a file, which are the two whose output is an
    // existing file rather than `output`.
    const uintmax_t before = c.untouched.empty() ? 0 : fs::file_size(c.untouched);
    const test::ProgramRun run = test::RokuroScript(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.name;
    // Every case must also leave `output` absent and no temporary file beside it, whatever the
    // reason for refusing.
    EXPECT_FALSE(fs::exists(output)) << c.name;
    EXPECT_FALSE(TemporaryLeftBeside(output)) << c.name;
    if (!c.untouched.empty()) {
      EXPECT_EQ(fs::file_size(c.untouched), before) << c.name;
    }
  }
}

// The temporary file is made anew: a link put where an old pack left its temporary file, or at any
// name, is never written through.
TEST(Pack, WritesThroughNoLink) {
  const std::string program = test::TestPath("program");
  const std::string victim = test::TestPath("victim");
  test::WriteBytes(victim, "keep me");
  // create_symlink fails when the name already exists, so a link left by an earlier run is removed
  // first.
  fs::remove(program + ".part");
  fs::create_symlink(victim, program + ".part");
  const test::ProgramRun run = test::RokuroScript({"pack", TOOLS_FIXTURES "/clean.script", "-o", program});
  EXPECT_EQ(run.status, 0) << run.err;
  // The packed program appears and is sound, while the file the link points at still holds its
  // bytes, so pack did not write through the link.
  EXPECT_EQ(test::ReadBytes(victim), "keep me");
  EXPECT_EQ(ReadAttachedScript(program).state, AttachedScript::State::kFound);
  EXPECT_FALSE(TemporaryLeftBeside(program));
}

// A packed program that is damaged says so and starts nothing, neither its script nor the editor.
TEST(Pack, DamagedProgramIsReportedNotRun) {
  const std::string packed = test::ReadBytes(PackedProbe("probe"));
  std::string mark = packed;
  // Flipping one bit in a byte twenty bytes from the end must be seen as a damaged end mark.
  mark[mark.size() - 20] ^= 0x20;
  // The last eight bytes are replaced; the length is given explicitly because the literal holds
  // NUL bytes, at the first of which a plain C-string constructor would stop.
  std::string claims = packed.substr(0, packed.size() - 8) + std::string("\xff\xff\xff\x7f\0\0\0\0", 8);
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"cut short", packed.substr(0, packed.size() - 100), "end mark is missing or damaged"},
      {"a damaged mark", mark, "end mark is missing or damaged"},
      {"bytes added after it", packed + "garbage", "end mark is missing or damaged"},
      {"a length that does not fit", claims, "claims more bytes than the file holds"},
  };
  for (const Case& c : cases) {
    const fs::path folder = EmptyFolder("folder");
    test::WriteBytes((folder / "damaged").string(), c.bytes);
    // WriteBytes leaves no execute bit, so the owner is given full rights to let the shell start
    // the file.
    fs::permissions(folder / "damaged", fs::perms::owner_all);
    // An empty argument string leaves the program with only its own name.
    const test::ProgramRun run = RunInFolder(folder, "damaged", "");
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_THAT(run.err, HasSubstr("this program file is damaged: ")) << c.name;
    EXPECT_THAT(run.err, HasSubstr(c.problem)) << c.name;
    EXPECT_FALSE(fs::exists(folder / "probe.txt")) << c.name;
  }
}

// A packed program its user may run but not read cannot find its script: it says so and starts
// nothing. The superuser reads every file, so it runs the program as nobody.
TEST(Pack, ProgramItsUserCannotReadIsReportedNotRun) {
  const fs::path folder = EmptyFolder("folder");
  // The folder is opened to everyone so that a switched user can still enter it.
  fs::permissions(folder, fs::perms::all);
  fs::rename(PackedProbe("probe"), folder / "probe");
  fs::permissions(folder / "probe", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  std::string runAs;
  // With an effective user id of 0 the file mode would not stop reading, so the program is started
  // through setpriv with other real and effective ids and no supplementary groups; without setpriv
  // the test is skipped.
  if (::geteuid() == 0) {
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "the superuser reads every file, and setpriv is missing";
    // Only the execute bits stay: the program may be started, but its own file cannot be opened
    // for reading.
    fs::permissions(folder / "probe", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    fs::permissions(folder / "probe", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  }
  const test::ProgramRun run =
      test::RunProgram("sh", {"-c", "cd \"$0\" && exec timeout 30 " + runAs + "./probe", folder.string()});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_THAT(run.err, HasSubstr("this program file cannot be read: "));
  EXPECT_FALSE(fs::exists(folder / "probe.txt"));
}

TEST(CommandLine, HelpAndVersionPrintAndExit) {
  struct Case {
    const char* program;
    const char* argument;
    const char* start;
  } cases[] = {
      {ROKURO_BINARY, "--version", "rokuro " ROKURO_VERSION "\n"},
      {ROKURO_BINARY, "--help", "Usage: "},
      {ROKURO_BINARY, "-h", "Usage: "},
      {ROKURO_SCRIPT_BINARY, "--version", "rokuro-script " ROKURO_VERSION "\n"},
      {ROKURO_SCRIPT_BINARY, "--help", "Usage: rokuro-script"},
  };
  // Each answer must succeed, begin with the expected text on standard output and leave standard
  // error empty; -h is checked only for rokuro.
  for (const Case& c : cases) {
    const test::ProgramRun run = test::RunProgram("timeout", {"30", c.program, c.argument});
    EXPECT_EQ(run.status, 0) << c.program << ' ' << c.argument;
    EXPECT_THAT(run.out, StartsWith(c.start)) << c.program << ' ' << c.argument;
    EXPECT_EQ(run.err, "") << c.program << ' ' << c.argument;
  }
}

}  // namespace
}  // namespace rokuro
