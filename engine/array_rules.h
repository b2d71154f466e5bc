// The rules of arrays that need no store: the sizes Data takes, and which element an index pair
// addresses. The variable store and the script author's check both follow them.
#pragma once

#include <cstdint>

#include "argument_text.h"
#include "error_number.h"
#include "limits.h"

namespace rokuro {

// An element index: the value truncated toward zero, then taken modulo 65,536 (-1 is 65,535).
inline uint32_t ElementIndex(double value) { return static_cast<uint32_t>(ToInt32(value)) & 0xFFFF; }

// The offset of element (row, column) among the rows x columns slots of an array; false when it
// leaves them. A column beyond the shape reaches into the next row.
inline bool ElementOffset(uint32_t rows, uint32_t columns, uint32_t row, uint32_t column, uint64_t& offset) {
  offset = uint64_t{row} * columns + column;
  return offset < uint64_t{rows} * columns;
}

// What Data refuses in a size: 16 for a size of 0, 7 for more than 65,535 elements or a negative
// size; 0 when it fits.
inline uint8_t DataSizeError(int32_t rows, int32_t columns) {
  if (rows == 0 || columns == 0) return kErrRange;
  const uint32_t r = static_cast<uint32_t>(rows);
  const uint32_t c = static_cast<uint32_t>(columns);
  if (r > kStoreLimit || c > kStoreLimit || r * c > kStoreLimit) return kErrDataSize;  // negative sizes too
  return kNoError;
}

}  // namespace rokuro
