// Every seed and every input that once broke a fuzz target, fed to the target's entry point in the
// ordinary build: tests/fuzz/corpus/<target>/ and tests/fuzz/regressions/<target>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

// A target that keeps something open between inputs closes it here.
extern "C" void FuzzTargetCleanUp() __attribute__((weak));

namespace rokuro {
namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(const std::filesystem::path& file) {
  SCOPED_TRACE(file.string());
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzReplay, SeedsAndRegressionInputs) {
  ASSERT_TRUE(std::filesystem::is_directory(FUZZ_CORPUS)) << FUZZ_CORPUS;
  for (const auto& file : FilesIn(FUZZ_CORPUS)) Replay(file);
  for (const auto& file : FilesIn(FUZZ_REGRESSIONS)) Replay(file);
  if (FuzzTargetCleanUp) FuzzTargetCleanUp();
}

}  // namespace
}  // namespace rokuro
