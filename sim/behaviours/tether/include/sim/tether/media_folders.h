#pragma once
// The recording folders of a body that lets a host choose them: the folder-name suffix written with
// a listed folder's number makes that folder current; written with number 0 it makes a new folder
// of that name, numbered after the highest, and makes it current. The folder list and its current
// index follow, and both report their change.
#include <cstdint>

#include "sim/camera.h"

namespace sim::tether {

inline constexpr uint16_t kFolderSuffix = 0xD180;  // name field (13 bytes), then the number (u32)
inline constexpr uint16_t kFolderList = 0xD181;    // count, current index (u16 each), 25-byte rows
inline constexpr uint32_t kHighestFolder = 999;

// On for the families whose bodies let a host choose the folder (KV0002 to KV0023, the default
// model's among them); the two oldest families' cameras keep the suffix as written.
void InstallMediaFolders(Camera& camera);

}  // namespace sim::tether
