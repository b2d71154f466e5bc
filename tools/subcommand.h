// The subcommands of rokuro-script. Each is a function in the table of rokuro_script.cpp.
#pragma once

#include <span>
#include <string_view>

namespace rokuro {

// The arguments after the subcommand's own name.
using Arguments = std::span<const std::string_view>;

struct Subcommand {
  std::string_view name;
  std::string_view usage;    // how the subcommand is called, after the program name
  std::string_view summary;  // one line for --help
  int (*run)(Arguments arguments);
};

inline constexpr std::string_view kProgram = "rokuro-script";

// Prints "usage: rokuro-script USAGE" on standard error; returns kExitFailure.
int UsageError(std::string_view usage);

int CompactCommand(Arguments arguments);
int CheckCommand(Arguments arguments);
int RunCommand(Arguments arguments);
int PackCommand(Arguments arguments);
int LspCommand(Arguments arguments);

}  // namespace rokuro
