// Sound files are read in one go: the decoders and the length readers work on memory.
#include "sound/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/cp932.h"

namespace rokuro {

std::optional<std::vector<uint8_t>> ReadSoundFile(std::string_view cp932Path, size_t limit) {
  const std::string local = Cp932ToUtf8(cp932Path);
  // O_NONBLOCK keeps open from stalling on a pipe or device before fstat can turn it away, and
  // O_CLOEXEC keeps the descriptor out of child processes.
  const int descriptor = open(local.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  struct stat info {};
  // The size is checked before any allocation, so a file over the limit is refused without being
  // read.
  if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit) {
    try {
      std::vector<uint8_t> buffer(static_cast<size_t>(info.st_size));
      size_t got = 0;
      while (got < buffer.size()) {
        const ssize_t n = read(descriptor, buffer.data() + got, buffer.size() - got);
        // An interrupted read is retried, while end of file or an error stops the loop with what
        // has been read.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      // A file that shrank during reading keeps only the bytes actually read.
      buffer.resize(got);
      bytes = std::move(buffer);
    } catch (const std::bad_alloc&) {
      // A failed allocation gives nothing, the same as an unreadable file.
      bytes.reset();
    }
  }
  close(descriptor);
  return bytes;
}

}  // namespace rokuro
