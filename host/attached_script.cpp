// Reading and making the trailer of an attached script.
#include "host/attached_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rokuro {

namespace {

// Builds the value from the last byte back to the first, so bytes[0] ends up lowest: bytes 2C 01
// then six zeros give 0x012C = 300. It reads exactly eight bytes.
uint64_t ReadLittleEndian64(const char* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// The result keeps no text and an executableSize of 0; only the state and the reason are set.
AttachedScript Refused(AttachedScript::State state, std::string problem) {
  AttachedScript result;
  result.state = state;
  result.problem = std::move(problem);
  return result;
}

}  // namespace

AttachedScript ReadAttachedScript(uint64_t fileSize, const ReadFileAt& read) {
  using State = AttachedScript::State;
  std::string problem;
  const std::optional<ExecutableLayout> layout = ReadExecutableLayout(fileSize, read, problem);
  if (!layout) return Refused(State::kDamaged, problem);

  AttachedScript result;
  result.executableSize = layout->end;
  result.runtimeMark = layout->runtimeMark;
  const uint64_t appended = fileSize - layout->end;
  // Nothing appended keeps kNone, though executableSize and runtimeMark are already filled in.
  if (appended == 0) return result;

  // From here on the file holds more than its executable: a whole attachment, or damage.
  char trailer[kAttachmentTrailerSize];
  // The size test comes first, so fileSize - kAttachmentTrailerSize cannot wrap and nothing is
  // read before it passes.
  if (appended < kAttachmentTrailerSize || !read(fileSize - kAttachmentTrailerSize, trailer) ||
      std::string_view(trailer, kAttachmentMark.size()) != kAttachmentMark) {
    return Refused(State::kDamaged,
                   "bytes follow the executable, but the attached script's end mark is missing or damaged "
                   "(the file was cut short, or bytes were added after it)");
  }
  const uint64_t length = ReadLittleEndian64(trailer + kAttachmentMark.size());
  // The length must fill exactly the bytes between the executable and the trailer: with 100 bytes
  // appended, room is 76, and only a length of 76 passes.
  const uint64_t room = appended - kAttachmentTrailerSize;
  if (length > room) return Refused(State::kDamaged, "the attached script claims more bytes than the file holds");
  if (length < room) return Refused(State::kDamaged, "bytes lie between the executable and the attached script");
  // Checked before resize, so the text never takes more than the limit.
  if (length > kAttachedScriptLimit) return Refused(State::kDamaged, "the attached script is longer than 16 MiB");
  result.text.resize(length);
  // A zero length skips the read, so an empty attached script still counts as kFound.
  if (length > 0 && !read(layout->end, result.text)) {
    return Refused(State::kUnreadable, "the attached script cannot be read");
  }
  result.state = State::kFound;
  return result;
}

AttachedScript ReadAttachedScript(const std::string& path) {
  using State = AttachedScript::State;
  // O_NONBLOCK keeps the open from waiting on a FIFO; the S_ISREG test below then refuses it.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return Refused(State::kUnreadable, std::strerror(errno));
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return Refused(State::kUnreadable, "it is no regular file");
  }
  // The reader fills the whole span or returns false: it retries on EINTR, goes on after short
  // reads, and fails on an error or on end of file (0 bytes read).
  const AttachedScript result =
      ReadAttachedScript(static_cast<uint64_t>(info.st_size), [descriptor](uint64_t offset, std::span<char> out) {
        size_t done = 0;
        while (done < out.size()) {
          const ssize_t got =
              ::pread(descriptor, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
          if (got < 0 && errno == EINTR) continue;
          if (got <= 0) return false;
          done += static_cast<size_t>(got);
        }
        return true;
      });
  ::close(descriptor);
  return result;
}

// The reverse of ReadAttachedScript: the script, then the mark, then its length as eight bytes,
// lowest first; a 300-byte script ends in 2C 01 00 00 00 00 00 00.
std::string AttachmentFor(std::string_view script) {
  std::string bytes(script);
  bytes += kAttachmentMark;
  uint64_t length = script.size();
  for (int i = 0; i < 8; ++i, length >>= 8) bytes += static_cast<char>(length & 0xFF);
  return bytes;
}

}  // namespace rokuro
