// rokuro: the run-time with its built-in application.
#include <QApplication>

#include <string>

#include "app/builtin_script.h"
#include "app/program_icon.h"
#include "host/runtime.h"
#include "platform/cp932.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  // The current file name comes from the command line: the program and its arguments joined by blanks.
  std::string commandLine;
  for (int i = 0; i < argc; ++i) commandLine += (i ? " " : "") + std::string(argv[i]);
  commandLine = rokuro::Utf8ToCp932(commandLine);
  QApplication application(argc, argv);
  rokuro::InstallFontSubstitutions();
  QApplication::setWindowIcon(rokuro::ProgramIcon());
  if (!rokuro::StartRuntime(std::string(rokuro::kBuiltinScript, rokuro::kBuiltinScriptSize), commandLine)) return 0;
  application.exec();
  rokuro::FinishRuntime();
  return 0;
}
