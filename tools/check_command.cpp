// rokuro-script check FILE: findings on standard error; the exit status says whether any was an error.
#include "check.h"
#include "command_support.h"
#include "runtime_commands.h"
#include "subcommand.h"

namespace rokuro {

int CheckCommand(Arguments arguments) {
  if (arguments.size() != 1) return UsageError("check FILE");
  const std::string_view path = arguments[0];
  const std::optional<SourceFile> source = ReadSourceOrReport(kProgram, path);
  if (!source) return kExitFailure;
  const std::vector<Finding> findings = Check(*source, RuntimeCommandRows());
  // Warnings are shown but, as a compiler's, do not fail the check: only errors do.
  return ReportFindings(path, findings) ? kExitFindings : kExitClean;
}

}  // namespace rokuro
