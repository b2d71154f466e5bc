// rokuro-script compact FILE: the run-time form on standard output, as raw code page 932 bytes.
#include <cstdio>

#include "check.h"
#include "command_support.h"
#include "compact.h"
#include "subcommand.h"

namespace rokuro {

// A character that code page 932 cannot hold would silently become '?', so nothing is written then.
int CompactCommand(Arguments arguments) {
  if (arguments.size() != 1) return UsageError("compact FILE");
  const std::string_view path = arguments[0];
  const std::optional<SourceFile> source = ReadSourceOrReport(kProgram, path);
  if (!source) return kExitFailure;
  const CompactScript script = Compact(source->text);
  if (ReportFindings(path, LostCharacters(*source, script))) return kExitFindings;
  std::fwrite(script.text.data(), 1, script.text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail(kProgram, "cannot write standard output");
  return kExitClean;
}

}  // namespace rokuro
