// rokuro: the run-time with its built-in application, or with the script that `rokuro-script pack`
// attached to this copy of it.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/program_icon.h"
#include "app/program_script.h"
#include "host/attached_script.h"
#include "host/display.h"
#include "host/runtime.h"
#include "host/unattended.h"
#include "platform/fonts.h"
#include "platform/translations.h"

namespace {

// "Usage:" as help2man reads it: the manual page is made from this text.
constexpr const char* kHelp =
    "Usage: %s %s[ARGUMENTS...]\n"
    "\n"
    "%s\n"
    "The program's path and the arguments, joined by blanks and without double quotes, are the\n"
    "script's command line: the current file name that FILE_NAME stands for.\n"
    "%s"
    "\n"
    "  -h, --help  print this text and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Only a first argument of -h, --help or --version is taken by the program itself.\n"
    "\n"
    "Environment:\n"
    "  ROKURO_QUIT_AFTER=MS  an unattended run: after MS milliseconds open boxes are answered and the\n"
    "                        window is asked to close, and the program ends by itself; the exit status\n"
    "                        is then 1 when the script failed\n"
    "\n"
    "A failing script shows the run-time's error box and writes its failure line on standard error.\n"
    "Without a display the program says so and exits with status 2; run it under xvfb-run.\n";

// Marks this executable as the rokuro run-time: `rokuro-script pack` copies no other program as the
// run-time of a packed one. The section's name is kRuntimeSectionName.
[[gnu::used, gnu::retain, gnu::section(".rokuro_runtime")]] const char kRuntimeMark[] = "rokuro run-time";

constexpr const char* kEditorSummary = "Starts the built-in lathe-style 3D editor.";
constexpr const char* kPackedSummary = "Runs the script attached to this program by `rokuro-script pack`.";
constexpr const char* kScriptFile =
    "\n"
    "A first argument whose name ends in .rks (in any case) is a script file, read as code page 932\n"
    "or as UTF-8, which is converted: it runs in place of the editor, with FILE.rks and the\n"
    "arguments after it as its command line.\n";

}  // namespace

int main(int argc, char** argv) {
  using rokuro::AttachedScript;
  // Only the plain executable, with nothing after it, starts the editor: a packed program that cannot
  // be read or whose attachment is damaged says so and starts nothing.
  const AttachedScript attached = rokuro::ReadAttachedScript("/proc/self/exe");
  if (attached.state == AttachedScript::State::kUnreadable) {
    std::fprintf(stderr, "%s: this program file cannot be read: %s\n", argv[0], attached.problem.c_str());
    return 2;
  }
  if (attached.state == AttachedScript::State::kDamaged) {
    std::fprintf(stderr, "%s: this program file is damaged: %s\n", argv[0], attached.problem.c_str());
    return 2;
  }
  const bool packed = attached.state == AttachedScript::State::kFound;
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::printf(kHelp, argv[0], packed ? "" : "[FILE.rks] ", packed ? kPackedSummary : kEditorSummary,
                packed ? "" : kScriptFile);
    return 0;
  }
  if (first == "--version") {
    std::printf("rokuro %s\n", ROKURO_VERSION);
    return 0;
  }

  std::optional<rokuro::ProgramScript> script = rokuro::ChooseProgramScript(attached, argc, argv);
  if (!script) return 2;
  if (!rokuro::HasDisplay()) {
    std::fprintf(stderr, "%s\n", rokuro::NoDisplayLine(argv[0]).c_str());
    return rokuro::kNoDisplayStatus;
  }
  const std::unique_ptr<QApplication> application = rokuro::OpenApplication(argc, argv);
  rokuro::InstallFontSubstitutions();
  rokuro::InstallQtTranslations();
  QApplication::setWindowIcon(rokuro::ProgramIcon());
  rokuro::RunOptions options;
  options.sourceLocation = std::move(script->sourceLocation);
  const bool started =
      rokuro::StartRuntime(std::move(script->text), std::move(script->commandLine), std::move(options));
  if (started) rokuro::RunEventLoop();
  if (rokuro::ClaimRunEnd()) rokuro::FinishRuntime();
  // An unattended run tells how it went; a person's run ends with 0, as the window system expects.
  return rokuro::CurrentRunOptions().quitAfterMs > 0 && rokuro::RunFailure() != 0 ? 1 : 0;
}
