// The error number: the one way a failure travels. 0 means all is well.
#pragma once

#include <cstdint>

namespace rokuro {

enum ErrorNumber : uint8_t {
  kNoError = 0,
  kErrWinColor = 1,       // SetWinColor colour outside -1..16
  kErrUndefinedName = 4,  // a name in an expression that is nothing
  kErrNoOpenFile = 5,     // a command needs the open byte file and there is none
  kErrBadStatement = 6,   // no command, no keyword, no assignment
  kErrDataSize = 7,       // Data with more than 65,535 elements or a negative size
  // 8 to 10 are this run-time's own answers to texts that the language leaves undefined.
  kErrTooLong = 8,            // a text that does not fit its fixed buffer
  kErrMalformed = 9,          // braces, parentheses, quotes or comparison missing
  kErrElementRange = 10,      // an element index that leaves its array
  kErrTooManyVariables = 11,  // Data when 511 or more variables exist
  kErrDataInitName = 12,      // DataInit of an undefined name
  kErrFileOpen = 15,          // a file cannot be opened, created or read
  kErrRange = 16,             // a number outside its range
  kErrFileBusy = 17,          // a command needs the byte file free and one is open
  kErrSectionNotFound = 18,   // call of a missing section
  kErrBlockDepth = 19,        // more than 128 open blocks
  kErrMemory = 20,            // the variable store cannot grow
  kErrTimerPeriod = 21,       // SetTimer with a period of 0 or less
  kErrNoControl = 24,         // no control has the name
  kErrTooManyControls = 25,   // CreateControl when 256 exist
  kErrControlKind = 26,       // the control is of a kind the command does not serve
  kErrNameInUse = 28,         // Data with a name that a variable has
  kErrNoValueFunction = 30,   // name( that is no variable and no value function
  kErrPackNumber = 40,        // 3D pack number outside 0..255 or pack not created
  kErrPackExists = 41,        // Create3DPack of a pack that exists
  kErrPackFull = 42,          // Load3DPack: more than the pack can take
  kErrPackMemory = 43,        // Create3DPack: no memory
  kErrNoMenuItem = 44,        // SetMenuStyle: no menu item of that name
  kErrSlotInUse = 50,
  kErrSlotEmpty = 51,
  kErrWaveFileOpen = 52,
  kErrMidiFileOpen = 53,
  kErrTooManyWaveBuffers = 54,
  kErrWaveBufferSize = 55,
  kErrNoWaveBuffer = 56,
  kErrWavePosition = 57,
};

// Every number a failure can leave, kNoError first.
inline constexpr ErrorNumber kErrorNumbers[] = {
    kNoError,
    kErrWinColor,
    kErrUndefinedName,
    kErrNoOpenFile,
    kErrBadStatement,
    kErrDataSize,
    kErrTooLong,
    kErrMalformed,
    kErrElementRange,
    kErrTooManyVariables,
    kErrDataInitName,
    kErrFileOpen,
    kErrRange,
    kErrFileBusy,
    kErrSectionNotFound,
    kErrBlockDepth,
    kErrMemory,
    kErrTimerPeriod,
    kErrNoControl,
    kErrTooManyControls,
    kErrControlKind,
    kErrNameInUse,
    kErrNoValueFunction,
    kErrPackNumber,
    kErrPackExists,
    kErrPackFull,
    kErrPackMemory,
    kErrNoMenuItem,
    kErrSlotInUse,
    kErrSlotEmpty,
    kErrWaveFileOpen,
    kErrMidiFileOpen,
    kErrTooManyWaveBuffers,
    kErrWaveBufferSize,
    kErrNoWaveBuffer,
    kErrWavePosition,
};

inline constexpr bool IsDefinedErrorNumber(uint8_t number) {
  for (const ErrorNumber defined : kErrorNumbers) {
    if (defined == number) return true;
  }
  return false;
}

}  // namespace rokuro
