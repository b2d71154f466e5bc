// Reading and making the trailer of an attached script.
#include "host/attached_script.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace rokuro {

namespace {

uint64_t ReadLittleEndian64(const char* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

AttachedScript Refused(AttachedScript::State state, std::string problem) {
  AttachedScript result;
  result.state = state;
  result.problem = std::move(problem);
  return result;
}

}  // namespace

AttachedScript ReadAttachedScript(const std::string& path) {
  using State = AttachedScript::State;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return Refused(State::kUnreadable, std::strerror(errno));
  const std::streamoff end = file.tellg();
  if (end < 0) return Refused(State::kUnreadable, "its length cannot be read");
  const uint64_t size = static_cast<uint64_t>(end);

  AttachedScript result;
  result.executableSize = size;
  if (size < kAttachmentTrailerSize) return result;
  char trailer[kAttachmentTrailerSize];
  file.seekg(static_cast<std::streamoff>(size - kAttachmentTrailerSize));
  if (!file.read(trailer, sizeof trailer)) return Refused(State::kUnreadable, "its end cannot be read");
  if (std::string_view(trailer, kAttachmentMark.size()) != kAttachmentMark) return result;

  // From here on the file claims a script: a length that does not fit is damage, not "no script".
  const uint64_t length = ReadLittleEndian64(trailer + kAttachmentMark.size());
  const uint64_t room = size - kAttachmentTrailerSize;
  if (length > room) return Refused(State::kDamaged, "the attached script claims more bytes than the file holds");
  if (length > kAttachedScriptLimit) return Refused(State::kDamaged, "the attached script is longer than 16 MiB");
  result.executableSize = room - length;
  result.text.resize(length);
  file.seekg(static_cast<std::streamoff>(result.executableSize));
  if (!file.read(result.text.data(), static_cast<std::streamsize>(length))) {
    return Refused(State::kUnreadable, "the attached script cannot be read");
  }
  result.state = State::kFound;
  return result;
}

std::string AttachmentFor(std::string_view script) {
  std::string bytes(script);
  bytes += kAttachmentMark;
  uint64_t length = script.size();
  for (int i = 0; i < 8; ++i, length >>= 8) bytes += static_cast<char>(length & 0xFF);
  return bytes;
}

}  // namespace rokuro
