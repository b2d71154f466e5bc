// The scratch folder of a fuzz run: made at first use under TMPDIR, removed at exit.
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rokuro::fuzz {

namespace {

// Made once, as a static inside ScratchPath, so the folder exists from the first path asked for
// and its destructor removes it when the process ends. mkdtemp rewrites the trailing XXXXXX of the
// pattern in place, which is why it gets the string's own writable buffer; a folder that cannot be
// made stops the run.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rokuro-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    path = pattern;
  }
  ~ScratchFolder() {
    // Errors from the removal are dropped: at exit there is no run left to fail.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string ScratchPath(const std::string& name) {
  static const ScratchFolder folder;
  return (folder.path / name).string();
}

std::string WriteScratchFile(const std::string& name, std::span<const uint8_t> bytes) {
  const std::string path = ScratchPath(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failed final flush stops the run as well as a failed write.
  FUZZ_CHECK(out.good());
  return path;
}

// A file that does not open gives an empty vector, because the iterator over a failed stream
// already equals the end iterator.
std::vector<uint8_t> ReadScratchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rokuro::fuzz
