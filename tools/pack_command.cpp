// rokuro-script pack FILE -o PROGRAM: one executable file that runs FILE. It is a copy of the run-time
// (the rokuro executable beside rokuro-script, or --runtime) with the compacted script attached; the
// run-time finds the script at start-up and runs it in place of its built-in one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "check.h"
#include "command_support.h"
#include "compact.h"
#include "runtime_commands.h"
#include "host/attached_script.h"
#include "subcommand.h"

namespace rokuro {

namespace {

constexpr std::string_view kPackUsage = "pack FILE -o PROGRAM [--runtime RUNTIME]";

namespace fs = std::filesystem;

// The rokuro executable in the folder of this rokuro-script, as the build and an installation place them.
fs::path RuntimeBesideThisProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("rokuro") : self.parent_path() / "rokuro";
}

mode_t ExecutableMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0777 & ~mask;
}

// The first `count` bytes of the run-time, then `tail`, into the open descriptor; errno tells why not.
bool CopyAndAppend(const fs::path& from, uint64_t count, std::string_view tail, int to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::string buffer(1 << 16, '\0');
  const auto writeAll = [to](const char* bytes, size_t size) {
    while (size > 0) {
      const ssize_t written = ::write(to, bytes, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  };
  while (count > 0) {
    const auto chunk = static_cast<std::streamsize>(std::min<uint64_t>(count, buffer.size()));
    if (!in.read(buffer.data(), chunk)) {
      errno = EIO;  // the run-time changed while it was copied
      return false;
    }
    if (!writeAll(buffer.data(), static_cast<size_t>(chunk))) return false;
    count -= static_cast<uint64_t>(chunk);
  }
  return writeAll(tail.data(), tail.size());
}

// Written into a new file of its own beside the output (made with O_EXCL, so never through a link
// or over a file that is there) and renamed over the output, so a failure leaves no half program.
bool WriteProgram(const fs::path& runtime, uint64_t runtimeSize, std::string_view attachment, const fs::path& output) {
  const fs::path folder = output.has_parent_path() ? output.parent_path() : ".";
  std::string temporary = (folder / ("." + output.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  bool written = CopyAndAppend(runtime, runtimeSize, attachment, descriptor) &&
                 ::fchmod(descriptor, ExecutableMode()) == 0 && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (written && ::rename(temporary.c_str(), output.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

// The same file, when both exist.
bool SameFile(const std::string& one, const std::string& other) {
  std::error_code error;
  return fs::equivalent(one, other, error) && !error;
}

}  // namespace

int PackCommand(Arguments arguments) {
  std::string path, output, runtime;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "-o" && hasValue && output.empty()) {
      output = arguments[++i];
    } else if (argument == "--runtime" && hasValue && runtime.empty()) {
      runtime = arguments[++i];
    } else if (path.empty() && !argument.starts_with("-")) {
      path = argument;
    } else {
      return UsageError(kPackUsage);
    }
  }
  if (path.empty() || output.empty()) return UsageError(kPackUsage);
  if (runtime.empty()) runtime = RuntimeBesideThisProgram().string();

  const std::optional<SourceFile> source = ReadSourceOrReport(kProgram, path);
  if (!source) return kExitFailure;
  if (ReportFindings(path, Check(*source, RuntimeCommandRows()))) {
    Fail(kProgram, path + " has errors; " + output + " was not written");
    return kExitFindings;
  }

  // A packed program given as the run-time lends its executable part only. Any other program, or
  // anything that is no program, is refused.
  const AttachedScript base = ReadAttachedScript(runtime);
  if (base.state == AttachedScript::State::kUnreadable || base.state == AttachedScript::State::kDamaged) {
    return Fail(kProgram, "cannot use the run-time " + runtime + ": " + base.problem);
  }
  if (!base.runtimeMark) {
    return Fail(kProgram, "cannot use the run-time " + runtime + ": it is no rokuro executable");
  }
  if (SameFile(runtime, output)) {
    return Fail(kProgram, output + " is the run-time itself; choose another name");
  }
  if (SameFile(path, output)) {
    return Fail(kProgram, output + " is the script itself; choose another name");
  }
  if (!WriteProgram(runtime, base.executableSize, AttachmentFor(Compact(source->text).text), output)) {
    return Fail(kProgram, "cannot write " + output + ": " + std::strerror(errno));
  }
  return kExitClean;
}

}  // namespace rokuro
