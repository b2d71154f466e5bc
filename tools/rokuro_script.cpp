// rokuro-script: the script author's tool. main picks the subcommand from the table below.
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_support.h"
#include "subcommand.h"

namespace rokuro {

namespace {

// Each row gives the word matched against the first argument, the usage and summary that help
// prints, and the function run with the arguments after that word. The order here is both the
// help's order and the lookup order, so of two rows with the same name only the first would ever
// run.
constexpr Subcommand kSubcommands[] = {
    {"compact", "compact FILE", "write the run-time form of FILE to standard output", CompactCommand},
    {"check", "check FILE", "report what the run-time form of FILE would get wrong", CheckCommand},
    {"run", "run FILE [options]",
     "check FILE, then run it in the run-time unless it has errors (--watch, --no-check, "
     "--trace, --screenshot PNG, --quit-after MS, --dump-vars)",
     RunCommand},
    {"pack", "pack FILE -o PROGRAM", "write PROGRAM, one executable file that runs FILE", PackCommand},
    {"lsp", "lsp", "serve the Language Server Protocol on standard input and output", LspCommand},
};

void PrintHelp(std::ostream& out) {
  // "Usage:" and "or:" as help2man reads them: the manual page is made from this text.
  out << "Usage: " << kProgram << " COMMAND ARGUMENTS...\n"
      << "   or: " << kProgram << " --help | --version\n\ncommands:\n";
  for (const Subcommand& command : kSubcommands) {
    // std::left stays set on the stream but setw holds for the next output only, so each usage is
    // padded to 20 columns; a longer usage would push its summary out of line.
    out << "  " << std::left << std::setw(20) << command.usage << "  " << command.summary << '\n';
  }
  out << "\n"
         "FILE is script source: code page 932, or UTF-8, which is converted.\n"
         "Findings go to standard error, one a line: FILE:LINE:COLUMN: error|warning: message.\n"
         "Lines and columns count from 1; a column counts characters (a double-byte character or a\n"
         "tab is one column).\n"
         "\n"
         "run: a failing statement is reported on standard error by its failure line (error number,\n"
         "section, statement, description, the values involved) and its FILE:LINE:COLUMN.\n"
         "run options: --trace also prints each section as it runs; --screenshot PNG saves the main\n"
         "window's client area just before it closes; --quit-after MS (or ROKURO_QUIT_AFTER=MS in the\n"
         "environment) answers open boxes and asks the window to close after MS, again after 2 MS, and\n"
         "ends the program after 3 MS (a script still busy a second later is ended without the dump);\n"
         "--dump-vars prints every variable and the number of the first failure (error=N) at the end.\n"
         "Arguments after -- follow FILE on the script's command line (FILE_NAME starts from it).\n"
         "--watch keeps watching FILE: after each save that changes it, FILE is checked and, when\n"
         "the check finds no error, the running program ends and the new version starts with its\n"
         "window at the same place and size; a save with errors is printed and the running version\n"
         "stays; a version that fails or ends waits for the next save. Ctrl+C ends the watch.\n"
         "Without a display, run says so and exits with status 2: use xvfb-run, or\n"
         "QT_QPA_PLATFORM=offscreen.\n"
         "\n"
         "pack: PROGRAM is a copy of the run-time (the rokuro executable beside this program, or\n"
         "--runtime RUNTIME) with the compacted FILE attached. It needs neither FILE nor rokuro-script;\n"
         "its arguments are the script's command line, as rokuro's are. A FILE with errors is refused.\n"
         "\n"
         "lsp: a language server for editors, over standard input and output: the check's findings\n"
         "as diagnostics (a \"did you mean\" hint as a quick fix), the reference's entry on hover,\n"
         "completion, signature help, definition and references of sections and arrays, and the\n"
         "sections as document symbols.\n"
         "\n"
         "exit status: 0 clean; 1 findings (check), characters that code page 932 cannot hold\n"
         "(compact), a script that ended with an error (run), errors in FILE (pack), or an input\n"
         "that ended without shutdown and exit (lsp); 2 bad usage or a file that cannot be read or\n"
         "written.\n";
}

}  // namespace

int UsageError(std::string_view usage) {
  // std::endl flushes, so the message is out before the caller returns this value as the exit
  // status.
  std::cerr << "usage: " << kProgram << ' ' << usage << "\n(" << kProgram << " --help lists the commands)" << std::endl;
  return kExitFailure;
}

}  // namespace rokuro

int main(int argc, char** argv) {
  using namespace rokuro;
  // Skips the program's own name; std::min keeps an argc of 0 from starting past the end, giving
  // an empty list.
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  if (arguments.empty()) {
    // No command at all is a usage mistake: help goes to standard error with a failing status,
    // whereas asking for help prints to standard output and exits clean.
    PrintHelp(std::cerr);
    return kExitFailure;
  }
  // --help and --version are looked at only as the first argument; after a subcommand's name they
  // are passed on to that subcommand.
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    PrintHelp(std::cout);
    return kExitClean;
  }
  if (arguments[0] == "--version") {
    std::cout << kProgram << ' ' << ROKURO_VERSION << '\n';
    return kExitClean;
  }
  for (const Subcommand& command : kSubcommands) {
    // The subcommand sees only what follows its own name, and its result becomes the exit status.
    if (command.name == arguments[0]) return command.run(Arguments(arguments).subspan(1));
  }
  // Fail's result is returned from main, so it is the exit status for an unknown command.
  return Fail(kProgram, "unknown command '" + std::string(arguments[0]) + "' (--help lists the commands)");
}
