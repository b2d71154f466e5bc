// rokuro-script run: a readable script, compacted, in the same run-time as the built-in application.
// The host runs it; this file only reads the command line and the source.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "command_support.h"
#include "compact.h"
#include "host/display.h"
#include "host/runtime.h"
#include "runtime_commands.h"
#include "subcommand.h"
#include "watch_run.h"
#include "window_place.h"

namespace rokuro {

namespace {

constexpr std::string_view kRunUsage =
    "run FILE [--watch] [--no-check] [--trace] [--screenshot PNG] [--quit-after MS] [--dump-vars] [-- ARGUMENTS...]";

// The arguments that each program `run --watch` starts is given: all but FILE, --watch and --no-check
// (the watch checks), up to `--`, and every one after it.
std::vector<std::string> OptionsToPass(Arguments arguments, size_t pathAt) {
  std::vector<std::string> passed;
  bool scriptArguments = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    scriptArguments = scriptArguments || arguments[i] == "--";
    if (!scriptArguments && (i == pathAt || arguments[i] == "--watch" || arguments[i] == "--no-check")) continue;
    passed.emplace_back(arguments[i]);
  }
  return passed;
}

}  // namespace

// The script's command line, which FILE_NAME starts from, is FILE and the arguments after `--`. The
// script is checked first: a script with errors is not run (its findings are printed), unless
// --no-check asks to run it all the same; warnings are printed and the script runs. --watch runs it
// again after each save (watch_run.cpp), as a program of its own that keeps its window's place in the
// file that --window-place names.
int RunCommand(Arguments arguments) {
  std::string path;
  std::string commandLine;
  bool check = true;
  bool watch = false;
  std::string windowPlace;
  size_t pathAt = arguments.size();
  RunOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--watch") {
      watch = true;
    } else if (argument == "--window-place" && hasValue) {
      windowPlace = arguments[++i];
    } else if (argument == "--no-check") {
      check = false;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--dump-vars") {
      options.dumpVars = true;
    } else if (argument == "--screenshot" && hasValue) {
      options.screenshotPath = arguments[++i];
    } else if (argument == "--quit-after" && hasValue) {
      options.quitAfterMs = std::atoi(std::string(arguments[++i]).c_str());
      if (options.quitAfterMs <= 0) return UsageError(kRunUsage);
    } else if (argument == "--") {
      for (++i; i < arguments.size(); ++i) commandLine += " " + std::string(arguments[i]);
    } else if (path.empty() && !argument.starts_with("--")) {
      path = argument;
      pathAt = i;
    } else {
      return UsageError(kRunUsage);
    }
  }
  if (path.empty()) return UsageError(kRunUsage);
  if (watch) return WatchRun(path, OptionsToPass(arguments, pathAt), check);
  if (!windowPlace.empty()) options.windowShown = [windowPlace] { FollowWindowPlace(windowPlace); };

  // Read as ReadScriptToRunOrReport reads a script to run, with the check between reading and compacting.
  const std::optional<SourceFile> source = ReadSourceOrReport(kProgram, path);
  if (!source) return kExitFailure;
  if (check && ReportFindings(path, Check(*source, RuntimeCommandRows()))) {
    Fail(kProgram, path + " has errors; it was not run (--no-check runs it all the same)");
    return kExitFindings;
  }
  const std::optional<CompactScript> script = Compact(source->text);
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", NoDisplayLine(std::string(kProgram)).c_str());
    return kExitFailure;
  }

  options.sourceLocation = [&](int32_t offset) { return SourceLocation(path, *script, offset); };
  const int errorNumber = RunScriptApplication("rokuro-script", script->text, path + commandLine, options);
  return errorNumber == 0 ? kExitClean : kExitFindings;
}

}  // namespace rokuro
