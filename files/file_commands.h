// The commands and value functions of byte files and file dialogs.
#pragma once

namespace rokuro {

// Registers OpenFileRead, OpenFileWrite, OpenFileReadDlg, OpenFileWriteDlg, FileNameDlgR,
// FileNameDlgW, ReadFile, WriteFile, GetFileLength, CloseFile, GetFileName and GetFilePath.
void RegisterFileCommands();

}  // namespace rokuro
