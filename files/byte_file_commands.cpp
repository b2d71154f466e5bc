// OpenFileRead, OpenFileWrite, ReadFile, WriteFile, GetFileLength and CloseFile.
#include <cstdint>
#include <span>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/command_groups.h"
#include "files/file_state.h"

namespace rokuro {

// Paths are taken up to the 259 bytes of the current file name; this platform opens longer ones,
// but a cut name would make FILE_NAME stand for another file.
bool OpenAndRecord(Call& call, const std::string& path, ByteFileMode mode) {
  if (!SetCurrentFileName(path)) {
    call.Fail(kErrTooLong);
    return false;
  }
  // A bare name is taken from the current folder only: no search through other folders, which
  // could open a file the script never meant.
  if (!OpenByteFile(path, mode)) {
    call.Fail(kErrFileOpen, "\"" + path + "\"");
    return false;
  }
  return true;
}

namespace {

template <ByteFileMode mode>
void OpenFile(Call& call) {
  if (ByteFileIsOpen()) {
    call.Fail(kErrFileBusy);
    return;
  }
  OpenAndRecord(call, call.ResolvedText(0), mode);
}

// A negative offset reads nothing and gives -1, like an offset past the end.
void ReadFile(Call& call) {
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return;
  }
  int32_t offset = 0;
  call.Ints(0, 0, &offset);
  call.Result(-1);
  if (ErrorPending()) return;
  uint8_t byte = 0;
  if (ReadByteFileAt(offset, std::span(&byte, 1)) == 1) call.Result(byte);
}

// A negative offset writes nothing.
void WriteFile(Call& call) {
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return;
  }
  int32_t offsetAndValue[2] = {};
  call.Ints(0, 1, offsetAndValue);
  if (ErrorPending()) return;
  const uint8_t byte = static_cast<uint8_t>(offsetAndValue[1] & 0xFF);
  WriteByteFileAt(offsetAndValue[0], std::span(&byte, 1));
}

// The whole length, also past 4 GiB: the value is a double and holds it exactly.
void GetFileLength(Call& call) { call.Result(static_cast<double>(FileLengthOf(call.ResolvedText(0)))); }

void CloseFile(Call& call) {
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return;
  }
  CloseByteFileAndReport();
}

constexpr ArgumentRange kFileName[] = {FileNameArgument(0)};

constexpr CommandRow kByteFileCommands[] = {
    {"OpenFileRead", OpenFile<ByteFileMode::kRead>, kRunTime, {1, 1}, "r", kFileName},
    {"OpenFileWrite", OpenFile<ByteFileMode::kWrite>, kRunTime, {1, 1}, "r", kFileName},
    {"ReadFile", ReadFile, kRunTime | kValueFunction, {1, 1}, "n"},
    {"WriteFile", WriteFile, kRunTime, {2, 2}, "nn"},
    {"GetFileLength", GetFileLength, kRunTime | kValueFunction, {1, 1}, "r"},
    {"CloseFile", CloseFile, kRunTime, {0, 0}, ""},
};

}  // namespace

std::span<const CommandRow> ByteFileCommands() { return kByteFileCommands; }

}  // namespace rokuro
