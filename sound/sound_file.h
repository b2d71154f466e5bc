// Reading a sound file whole, by its code page 932 name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rokuro {

// The bytes of a regular file (a folder, pipe or device is no sound file and could stall the one
// thread); nothing when it cannot be read or holds more than `limit` bytes.
std::optional<std::vector<uint8_t>> ReadSoundFile(std::string_view cp932Path, size_t limit);

}  // namespace rokuro
