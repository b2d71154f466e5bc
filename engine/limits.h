// Fixed limits of the script language. Scripts can observe every one of them, so they never change.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rokuro {

// Text buffers, terminating NUL included.
inline constexpr int kStatementSize = 512;     // statement text, command name, argument string, call name
inline constexpr int kPieceSize = 132;         // one integer or real argument piece; one side of a comparison
inline constexpr int kTokenSize = 128;         // a name or number inside an expression
inline constexpr int kArgumentTextSize = 128;  // "(" + argument text of a call or element + NUL
inline constexpr int kAssignmentSize = 256;    // an assignment statement, its target, its index text

inline constexpr int kOperandListSize = 128;  // entries of one expression
inline constexpr int kBlockStackSize = 128;   // open blocks of one run, the section itself included

// Section runs on the stack at once. A window event that a command sends while a section runs (the
// SIZE of SetWinSize, the MOVE of SetWinPos) starts its run inside that run; with kEventNestingLimit
// runs on the stack such an event waits until the stack has unwound. Any other run that would start
// with kRunNestingLimit runs on the stack fails with error 19.
inline constexpr size_t kEventNestingLimit = 16;
inline constexpr size_t kRunNestingLimit = 64;

// A text argument after text resolution goes through a statement-sized buffer.
inline constexpr size_t kResolvedTextLimit = kStatementSize - 1;

// ReadFileToEdit puts at most kEditFileTextLimit bytes into a box, and into a multi-line box at most
// kEditFileLineLimit lines of at most kEditFileLineLengthLimit bytes each; a longer text is refused
// (error 15). A multi-line box keeps a few hundred bytes for every line and lays a line out whole when
// it comes into view, in time that grows faster than the line's length: at these limits a box fills
// in well under a second and holds a few tens of megabytes.
inline constexpr size_t kEditFileTextLimit = size_t{4} << 20;
inline constexpr int64_t kEditFileLineLimit = 65536;
inline constexpr int64_t kEditFileLineLengthLimit = 65536;

// Degrees to radians, slightly less than pi / 180; scripts see the difference (cos(90) is not 0).
inline constexpr double kDegree = 0.01745329251994;

// The variable store counts in 16 bits.
inline constexpr uint32_t kStoreLimit = 65535;
inline constexpr uint32_t kDataVariableLimit = 511;  // Data refuses to declare once this many exist

}  // namespace rokuro
