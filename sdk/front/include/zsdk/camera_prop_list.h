#pragma once
// The caller's record of the bulk property list (SDK_SetCameraPropList 0x4280, SDK_GetCameraPropList
// 0x4281), for the model-family modules and their hosts alike, and the most a read writes.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)
typedef struct SDK_CameraPropList {
  long size;   // a set: bytes of the API codes; a read: the room of data in bytes (0: the classic area below)
  long count;  // API codes sent, or entries written
  void* data;  // u16 API codes, or the area the entries are written into
} SDK_CameraPropList;
#pragma pack(pop)

// The most bytes of entries a read writes when its record names no room; a read that needs more room
// than the record names writes what fits and fails with SDK error 4. KV0023's list outgrows the
// classic area: its reads must name their room (at least one entry's 8-byte head), or are refused
// with SDK error 4 before the camera is asked; 3304 bytes hold its largest list.
#define SDK_CAMERA_PROP_LIST_AREA 1300         // every family but KV0023: 65 entries of 20 bytes
#define SDK_CAMERA_PROP_LIST_AREA_KV0023 3304  // KV0023: one entry of the largest form of each of its 165 rows
#define SDK_CAMERA_PROP_LIST_AREA_MAX SDK_CAMERA_PROP_LIST_AREA_KV0023

#ifdef __cplusplus
}
static_assert(sizeof(SDK_CameraPropList) == 24);
static_assert(offsetof(SDK_CameraPropList, count) == 8);
static_assert(offsetof(SDK_CameraPropList, data) == 16);
#endif
