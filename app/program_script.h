// Which script a start of rokuro runs, and the command line it sees.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/attached_script.h"

namespace rokuro {

struct ProgramScript {
  std::string text;         // the run-time form, code page 932
  std::string commandLine;  // what FILE_NAME starts from, code page 932
  // FILE:LINE:COLUMN of an offset of the text in a script file; none for a script without a source.
  std::function<std::string(int32_t offset)> sourceLocation;
};

// The attached script of a packed program; else the script file named by a first argument ending in
// ".rks", read as `rokuro-script run` reads it, with that file and the arguments after it as its
// command line; else the built-in editor with the program and its arguments. Nothing when the script
// file cannot be read: that has been reported on standard error.
std::optional<ProgramScript> ChooseProgramScript(const AttachedScript& attached, int argc, char** argv);

}  // namespace rokuro
