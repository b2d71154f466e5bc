// The current file name and the open byte file.
#include "files/file_state.h"

namespace rokuro {

FileState files;

const std::string& CurrentFileName() { return files.currentName; }

bool SetCurrentFileName(std::string_view cp932) {
  if (cp932.size() > kCurrentFileNameLimit) return false;
  files.currentName = cp932;
  return true;
}

}  // namespace rokuro
