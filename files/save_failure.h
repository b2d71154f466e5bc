// Telling the user that a save failed. A failed write sets no error number where the language sets
// none, so the script goes on (and the editor's drawing stays on screen); the user still learns that
// the file was not saved, and why.
#pragma once

#include <string_view>

namespace rokuro {

// A message box "ファイルを保存できませんでした: REASON" followed by the path, owned by the window of
// the innermost run, and the line "the file could not be saved: PATH: REASON" on standard error.
// REASON is the system's text for `error`, in the user's language. `localPath` is in the local
// encoding.
void ReportSaveFailure(std::string_view localPath, int error);

}  // namespace rokuro
