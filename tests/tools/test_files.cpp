// Test helpers over the shell: arguments are single-quoted, output is redirected into files.
#include "test_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rokuro::test {

namespace {

// Inside single quotes the shell takes every byte literally; an embedded quote becomes '\''
// (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// Built from suite and test name, with '/' from parameterized names turned into '_' so the name
// stays one path component; the same suffix in one test always gives the same path.
std::string TestPath(std::string_view suffix) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return testing::TempDir() + name + "." + std::string(suffix);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string out = TestPath("stdout");
  const std::string err = TestPath("stderr");
  std::string command = ShellQuoted(program);
  for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
  command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
  const int raw = std::system(command.c_str());
  ProgramRun run;
  // status stays -1 when no shell could be started or the shell did not exit normally.
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  // Output is read even for a failed run; a file that was never created reads as empty.
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  return run;
}

}  // namespace rokuro::test
