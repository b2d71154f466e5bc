// The rows of each file command file, and the helpers they share.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/command_table.h"
#include "engine/window.h"
#include "files/byte_file.h"

namespace rokuro {

std::span<const CommandRow> ByteFileCommands();    // OpenFileRead ... CloseFile
std::span<const CommandRow> FileDialogCommands();  // OpenFileReadDlg ... FileNameDlgW

// Makes the path the current file name and opens it in the mode; the name changes also when the
// file does not open (error 15). A path longer than the current file name can hold is refused
// (error 8) before anything happens. True when the file is open.
bool OpenAndRecord(Call& call, const std::string& path, ByteFileMode mode);

}  // namespace rokuro
