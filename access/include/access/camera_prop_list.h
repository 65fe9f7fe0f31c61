#pragma once
// The bulk property list as a host passes it through the forwarding object's KLR_SetProp 0x4280
// and KLR_GetProp 0x4281.
#include <cstddef>

extern "C" {
#pragma pack(push, 1)
struct SDK_CameraPropList {
  long size;   // byte size of the request's codes; 0 for a read
  long count;  // codes sent, or entries the camera reports
  void* data;  // u16 API codes, or the area the entries are written into
};
#pragma pack(pop)
}
static_assert(sizeof(SDK_CameraPropList) == 24);
static_assert(offsetof(SDK_CameraPropList, count) == 8);

// The SDK writes the entries of a 0x4281 read into a fixed area of one 20-byte entry for each of
// the 65 property codes it can report; a host's buffer must be at least this large.
inline constexpr std::size_t kCameraPropListDataArea = 65 * 20;
