// Starting another program the way a command line asks, without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokuro {

// Words of a command line: blanks (spaces and tabs) separate them, double quotes group blanks into
// a word and are removed.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program named by the first word, searched in PATH, with the other words as its
// arguments, detached from this process. The command line is in code page 932. False when nothing
// could be started.
bool StartDetachedProgram(std::string_view commandLine);

}  // namespace rokuro
