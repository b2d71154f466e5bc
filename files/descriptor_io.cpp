// pread and pwrite in loops: a signal or a short transfer is no failure.
#include "files/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace rokuro {

bool WriteAllAt(int descriptor, off_t at, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write that takes no bytes would repeat forever, so it counts as a failure, with EIO set so
    // that the caller's errno names one.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    // The offset and the span move together: after 3 of 10 bytes written at offset 100, the next
    // pwrite sends the last 7 at 103.
    at += written;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

size_t ReadAllAt(int descriptor, off_t at, std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(descriptor, out.data() + done, out.size() - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Zero marks the end of the file; on a failure errno is left for the caller, and the bytes
    // read so far are counted either way.
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace rokuro
