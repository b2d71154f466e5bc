// embed-script INPUT OUTPUT: compacts a script source into a C++ source at build time, refusing a
// source that the check finds errors in, so that a broken built-in script fails the build.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "command_support.h"
#include "compact.h"
#include "embedded_source.h"

namespace {

constexpr std::string_view kProgram = "embed-script";

// Written beside the output and renamed over it, so an interrupted build leaves no half file.
bool WriteFile(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".tmp";
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << contents;
    if (out.flush()) {
      out.close();
      std::filesystem::rename(temporary, path, error);
      if (!error) return true;
    }
  }
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rokuro;
  if (argc != 3) return Fail(kProgram, "usage: embed-script INPUT OUTPUT");
  const std::string input = argv[1];
  const std::string output = argv[2];
  const std::optional<SourceFile> source = ReadSourceOrReport(kProgram, input);
  if (!source) return kExitFailure;
  // Only errors stop the build, and only they are shown: a build is no place for the script's
  // warnings, which `rokuro-script check` gives.
  std::vector<Finding> errors = Check(*source);
  std::erase_if(errors, [](const Finding& finding) { return !IsError(finding.problem); });
  if (ReportFindings(input, errors)) {
    Fail(kProgram, input + " has errors; " + output + " was not written");
    return kExitFindings;
  }
  if (!WriteFile(output, EmbeddedSource(Compact(source->text).text, input))) {
    return Fail(kProgram, "cannot write " + output);
  }
  return kExitClean;
}
