// Test helpers: files named after the running test, and running a built program with its output captured.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokuro::test {

// A path in the test's temporary folder, unique to the running test (tests run in parallel).
std::string TestPath(std::string_view suffix);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

struct ProgramRun {
  int status = -1;  // the exit status; the shell turns a crash into 128 + the signal number
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

#ifdef ROKURO_SCRIPT_BINARY
// rokuro-script with these arguments.
inline ProgramRun RokuroScript(const std::vector<std::string>& arguments) {
  return RunProgram(ROKURO_SCRIPT_BINARY, arguments);
}
#endif

// Seconds after which `timeout` ends a program under test that hangs.
inline constexpr const char* kHangLimitSeconds = "30";

}  // namespace rokuro::test
