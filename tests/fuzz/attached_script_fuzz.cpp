// Any bytes as a program file: the reader of its ELF headers and its attached script reads only
// inside the bytes, and what it finds fits them exactly.
#include <cstring>
#include <span>

#include "host/attached_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto read = [data, size](uint64_t offset, std::span<char> out) {
    FUZZ_CHECK(offset <= size && out.size() <= size - offset);
    std::memcpy(out.data(), data + offset, out.size());
    return true;
  };
  const rokuro::AttachedScript found = rokuro::ReadAttachedScript(size, read);
  using State = rokuro::AttachedScript::State;
  FUZZ_CHECK(found.state != State::kUnreadable);  // every read was inside the bytes
  if (found.state == State::kNone) FUZZ_CHECK(found.executableSize == size);
  if (found.state == State::kFound) {
    FUZZ_CHECK(found.executableSize + found.text.size() + rokuro::kAttachmentTrailerSize == size);
    FUZZ_CHECK(std::memcmp(found.text.data(), data + found.executableSize, found.text.size()) == 0);
  }
  return 0;
}
