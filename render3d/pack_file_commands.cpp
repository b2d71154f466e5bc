// The pack-file commands, on the open byte file.
#include "render3d/pack_file_commands.h"

#include <cstdint>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "render3d/pack_file_format.h"
#include "render3d/pack_table.h"

namespace rokuro {

namespace {

// The created pack of integer argument 0; the checks run in the order 40, then 5.
Pack* PackForFile(Call& call) {
  int32_t n = 0;
  call.Ints(0, 0, &n);
  if (ErrorPending()) return nullptr;
  Pack* pack = FindPack(n);
  if (!pack || !pack->Created()) {
    call.Fail(kErrPackNumber, pack ? "pack " + std::to_string(n) + " was not created" : "pack " + std::to_string(n));
    return nullptr;
  }
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return nullptr;
  }
  return pack;
}

}  // namespace

// A write that fails sets no error, as a WriteFile into a file open for reading does not; a failed
// save is told to the user.
void Save3DPack(Call& call) {
  const Pack* pack = PackForFile(call);
  if (!pack || pack->count == 0) return;
  WriteByteFileAtCurrent(EncodePackValues(pack->Triangles()));
}

void Load3DPack(Call& call) {
  Pack* pack = PackForFile(call);
  if (!pack) return;
  const int64_t length = ByteFileLength();
  if (length > int64_t{kFileBytesPerTriangle} * pack->TriangleCapacity()) {
    call.Fail(kErrPackFull);
    return;
  }
  // A file whose length cannot be told, or that gives fewer bytes than it holds (one open for
  // writing), cannot be read: the pack keeps its triangles instead of taking stale values.
  std::vector<uint8_t> bytes(length > 0 ? static_cast<size_t>(length) : 0);
  if (length < 0 || ReadByteFileAt(0, bytes) != bytes.size()) {
    call.Fail(kErrFileOpen);
    return;
  }
  // The values of a trailing part triangle are read into the block but not counted.
  DecodePackValues(bytes, {pack->values.get(), static_cast<size_t>(pack->capacity)});
  pack->count = static_cast<int32_t>(length / kFileBytesPerTriangle);
}

namespace {

constexpr ArgumentRange kPackNumber[] = {kPackNumberArgument};

const CommandRow kPackFileCommands[] = {
    {"Save3DPack", Save3DPack, kRunTime, {1, 1}, "n", kPackNumber},
    {"Load3DPack", Load3DPack, kRunTime, {1, 1}, "n", kPackNumber},
};

}  // namespace

std::span<const CommandRow> PackFileCommands() { return kPackFileCommands; }

}  // namespace rokuro
