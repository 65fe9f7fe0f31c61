#pragma once
// The bulk property list: the selection sent to the camera and the camera's list turned into the
// caller's records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zsdk/camera_prop_list.h"

namespace commands {

// Pieces of text between separators; a separator at the very end adds no empty piece.
std::vector<std::string> StringSplit(const std::string& text, char separator);

// Data for the selection: u16 count of rows, then the rows' device property codes as u16, little-endian.
std::vector<uint8_t> BuildPropListSelection(const uint16_t* apiCodes, size_t count);

// The caller's data area when its record names no room: one record of the largest kind for each
// supported row; records beyond it are not written.
inline constexpr size_t kPropListDataCapacity = SDK_CAMERA_PROP_LIST_AREA;
static_assert(kPropListDataCapacity == 65 * 20);

struct PropListResult {
  uint32_t error = 0;        // SDK error number, 0 on success
  long entryCount = 0;       // entries the camera says its list holds
  size_t bytesWritten = 0;   // bytes of records written into the caller's area
  bool outOfRoom = false;    // a record did not fit into the caller's area and was not written
};

// Exposure bias in signed hundredths of a step as signed thirds of a step; false off the grid
// (a remainder other than 0, 33 or 67, 51 steps or more, or a third above 50 steps).
bool ExposureStepsToThirds(int32_t hundredths, int32_t& out);

// Reads the camera's list from the `received` bytes (never past them) and writes records into `out`
// (never past `capacity`).
PropListResult ConvertCameraPropList(const uint8_t* data, size_t received, uint8_t* out, size_t capacity);

}  // namespace commands
