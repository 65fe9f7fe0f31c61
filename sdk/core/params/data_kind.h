#pragma once
// A generic parameter class carries one kind of value: an integer (data types 1 to 6) or a text
// (0xFFFF). Given the other kind it would hand the transport a receive area or a value of the wrong
// shape (a 760-integer buffer read as 760 texts of 256 bytes, an integer sent as a text pointer), so
// it refuses the request before any transfer.
#include "qln/qln.h"

namespace params {

// A data type the class does not handle.
inline constexpr int kForeignDataType = 5;

inline int CheckDataKind(QLN_PTP_DATA_TYPE type, bool classTakesText) {
  return (type == QLN_PTP_DATA_TYPE_STRING) == classTakesText ? 0 : kForeignDataType;
}

}  // namespace params
