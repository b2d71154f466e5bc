// rokuro-script pack FILE -o PROGRAM: one executable file that runs FILE. It is a copy of the run-time
// (the rokuro executable beside rokuro-script, or --runtime) with the compacted script attached; the
// run-time finds the script at start-up and runs it in place of its built-in one.
#include <algorithm>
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

// The first `count` bytes of `from`, then `tail`, into `to`.
bool CopyAndAppend(const fs::path& from, uint64_t count, std::string_view tail, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  std::string buffer(1 << 16, '\0');
  while (count > 0) {
    const auto chunk = static_cast<std::streamsize>(std::min<uint64_t>(count, buffer.size()));
    if (!in.read(buffer.data(), chunk)) return false;
    out.write(buffer.data(), chunk);
    count -= static_cast<uint64_t>(chunk);
  }
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  return static_cast<bool>(out.flush());
}

// Written beside the output and renamed over it, so a failure leaves no half program behind.
bool WriteProgram(const fs::path& runtime, uint64_t runtimeSize, std::string_view attachment, const fs::path& output) {
  fs::path temporary = output;
  temporary += ".part";
  std::error_code error;
  if (CopyAndAppend(runtime, runtimeSize, attachment, temporary)) {
    using fs::perms;
    fs::permissions(temporary,
                    perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
                    error);
    if (!error) fs::rename(temporary, output, error);
    if (!error) return true;
  }
  fs::remove(temporary, error);
  return false;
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

  // A packed program given as the run-time lends its executable part only.
  const AttachedScript base = ReadAttachedScript(runtime);
  if (base.state == AttachedScript::State::kUnreadable || base.state == AttachedScript::State::kDamaged) {
    return Fail(kProgram, "cannot use the run-time " + runtime + ": " + base.problem);
  }
  std::error_code error;
  if (fs::equivalent(runtime, output, error)) {
    return Fail(kProgram, output + " is the run-time itself; choose another name");
  }
  if (!WriteProgram(runtime, base.executableSize, AttachmentFor(Compact(source->text).text), output)) {
    return Fail(kProgram, "cannot write " + output);
  }
  return kExitClean;
}

}  // namespace rokuro
