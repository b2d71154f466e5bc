// Whole files read through one descriptor, opened without blocking on anything but a regular file.
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/cp932.h"

namespace rokuro {

WholeFile ReadWholeFile(std::string_view cp932Path, size_t limit) {
  WholeFile file;
  const std::string local = Cp932ToUtf8(cp932Path);
  // An empty converted name, or one holding a NUL byte that would cut the C string short, opens
  // nothing, so opened stays false.
  if (local.empty() || local.find('\0') != std::string::npos) return file;
  // O_NONBLOCK keeps the open itself from stalling on a pipe or device before fstat can turn it
  // away.
  const int descriptor = ::open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return file;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return file;
  }
  file.opened = true;
  file.size = info.st_size;
  // At most limit bytes are allocated: a 10-byte file with limit 4 reads only its first 4.
  file.bytes.resize(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), limit)));
  size_t done = 0;
  while (done < file.bytes.size()) {
    const ssize_t got = ::read(descriptor, file.bytes.data() + done, file.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // An error, or an early end because the file shrank, stops the loop short.
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  ::close(descriptor);
  // A short read empties bytes, while opened and size keep what fstat found.
  file.read = done == file.bytes.size();
  if (!file.read) file.bytes.clear();
  return file;
}

}  // namespace rokuro
