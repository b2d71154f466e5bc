// The groups of file commands, each registered by the file that holds it.
#pragma once

#include <string>
#include <string_view>

#include "engine/window.h"
#include "files/byte_file.h"

namespace rokuro {

void RegisterByteFileCommands();
void RegisterFileDialogCommands();
void RegisterFileNameCommands();

// Text argument n after text resolution.
std::string ResolvedTextArg(Window* window, std::string_view args, int n);
// Makes the path the current file name and opens it in the mode; the name changes also when the
// file does not open (error 15). A path longer than the current file name can hold is refused
// (error 8) before anything happens. True when the file is open.
bool OpenAndRecord(const std::string& path, ByteFileMode mode);

}  // namespace rokuro
