// OpenFileRead, OpenFileWrite, ReadFile, WriteFile, GetFileLength and CloseFile.
#include <cstdint>
#include <span>

#include "engine/arguments.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/command_groups.h"
#include "files/file_state.h"

namespace rokuro {

// Paths are taken up to the 259 bytes of the current file name; this platform opens longer ones,
// but a cut name would make FILE_NAME stand for another file.
bool OpenAndRecord(const std::string& path, ByteFileMode mode) {
  if (!SetCurrentFileName(path)) {
    SetError(kErrTooLong);
    return false;
  }
  // A bare name is taken from the current folder only: no search through other folders, which
  // could open a file the script never meant.
  if (!OpenByteFile(path, mode)) {
    SetError(kErrFileOpen, "\"" + path + "\"");
    return false;
  }
  return true;
}

namespace {

template <ByteFileMode mode>
void OpenFile(Window* window, std::string_view args) {
  if (ByteFileIsOpen()) {
    SetError(kErrFileBusy);
    return;
  }
  OpenAndRecord(ResolvedTextArg(window, args, 0), mode);
}

// A negative offset reads nothing and gives -1, like an offset past the end.
void ReadFile(Window* window, std::string_view args) {
  if (!ByteFileIsOpen()) {
    SetError(kErrNoOpenFile);
    return;
  }
  int32_t offset = 0;
  IntArgs(window, args, 0, 0, &offset);
  engine.valueResult = -1;
  if (ErrorPending()) return;
  uint8_t byte = 0;
  if (ReadByteFileAt(offset, std::span(&byte, 1)) == 1) engine.valueResult = byte;
}

// A negative offset writes nothing.
void WriteFile(Window* window, std::string_view args) {
  if (!ByteFileIsOpen()) {
    SetError(kErrNoOpenFile);
    return;
  }
  int32_t offsetAndValue[2] = {};
  IntArgs(window, args, 0, 1, offsetAndValue);
  if (ErrorPending()) return;
  const uint8_t byte = static_cast<uint8_t>(offsetAndValue[1] & 0xFF);
  WriteByteFileAt(offsetAndValue[0], std::span(&byte, 1));
}

// The whole length, also past 4 GiB: the value is a double and holds it exactly.
void GetFileLength(Window* window, std::string_view args) {
  engine.valueResult = static_cast<double>(FileLengthOf(ResolvedTextArg(window, args, 0)));
}

void CloseFile(Window*, std::string_view) {
  if (!ByteFileIsOpen()) {
    SetError(kErrNoOpenFile);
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
