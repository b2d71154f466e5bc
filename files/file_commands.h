// The commands and value functions of byte files and file dialogs.
#pragma once

namespace rokuro {

// Registers OpenFileRead, OpenFileWrite, OpenFileReadDlg, OpenFileWriteDlg, FileNameDlgR,
// FileNameDlgW, ReadFile, WriteFile, GetFileLength and CloseFile.
void RegisterFileCommands();

}  // namespace rokuro
