#pragma once
// The API code list of the extended device information: every row of t_propApiCnv whose property
// the camera supports, then every row of t_operationApiCnv whose operation it supports.
#include <cstddef>
#include <cstdint>
#include <span>

namespace front::devinfo {

struct OperationApiRow {
  uint16_t apiCode;
  uint16_t operation;  // kNoOperation: the API code needs no particular operation
};
inline constexpr uint16_t kNoOperation = 0xFFFF;

inline constexpr OperationApiRow t_operationApiCnv[] = {
    {0x3335, 0x9018}, {0x4416, 0x902B}, {0x4417, 0x9050}, {0x4418, 0x9051}, {0x4419, 0x9052},
    {0x441A, 0x9053}, {0x441B, 0x9054}, {0x441C, 0x9055}, {0x441D, 0x9056}, {0x441E, 0x9060},
    {0x441F, kNoOperation}, {0x4420, kNoOperation}, {0x4421, 0x900C}, {0x4422, 0x900D}, {0x4423, 0x901D},
};

// What the camera's PTP DeviceInfo says it supports.
struct CameraSupport {
  std::span<const uint16_t> properties;
  std::span<const uint16_t> operations;
};

// Writes at most out.size() API codes into out (nothing when out is empty) and returns the number
// of codes that count, which may be larger than what was written.
size_t BuildApiCodeList(const CameraSupport& camera, std::span<long> out);

}  // namespace front::devinfo
