#pragma once
// The camera's list of release modes as the front hands it out: the count first, then room for
// exactly that many values.
#include <vector>

#include "loader/zsdk_table.h"

// false when a call fails or the count lies outside 1 to maxCount; a second count larger than the
// first is cut to the room given.
bool ReadReleaseModeList(const ZSDKTable& api, ZSDK_CameraHandle handle, long maxCount, std::vector<long>* modes);
