// Any bytes as a 3D pack file: Load3DPack takes whole triangles up to the pack's room or refuses the
// file, and Save3DPack writes back exactly the triangles it took.
#include <span>
#include <vector>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "render3d/pack_file_commands.h"
#include "render3d/pack_file_format.h"
#include "render3d/pack_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// The file, and a pack of room for 1 to 16 triangles, as the first byte says.
void LoadAndSave(uint8_t room, std::span<const uint8_t> file) {
  ResetEngine("CREATE{}");
  ResetPacks();
  const int32_t triangles = 1 + room % 16;
  FUZZ_CHECK(CreatePack(7, triangles) == 0);
  const std::string path = fuzz::WriteScratchFile("pack", file);
  FUZZ_CHECK(OpenByteFile(path, ByteFileMode::kRead));
  CallHandler(Load3DPack, nullptr, "7");
  CloseByteFile();

  const Pack& pack = packs.pack[7];
  // A trailing part of a triangle takes room too, though it is not counted.
  const int64_t whole = static_cast<int64_t>(file.size()) / kFileBytesPerTriangle;
  if (static_cast<int64_t>(file.size()) > int64_t{kFileBytesPerTriangle} * triangles) {
    FUZZ_CHECK(engine.errorNumber == kErrPackFull && pack.count == 0);
    return;
  }
  FUZZ_CHECK(engine.errorNumber == 0);
  FUZZ_CHECK(pack.count == whole);

  const std::string savedPath = fuzz::ScratchPath("saved-pack");
  FUZZ_CHECK(OpenByteFile(savedPath, ByteFileMode::kWrite));
  CallHandler(Save3DPack, nullptr, "7");
  CloseByteFile();
  FUZZ_CHECK(engine.errorNumber == 0);
  const std::vector<uint8_t> saved = fuzz::ReadScratchFile(savedPath);
  const std::span<const uint8_t> taken = file.first(static_cast<size_t>(whole) * kFileBytesPerTriangle);
  FUZZ_CHECK(std::equal(saved.begin(), saved.end(), taken.begin(), taken.end()));
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  rokuro::LoadAndSave(data[0], std::span<const uint8_t>(data + 1, size - 1));
  return 0;
}
