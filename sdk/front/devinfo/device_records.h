#pragma once
// The lens record the front hands to its callers: 164 bytes, the zoom flag after the two values.
#include "zsdk/zsdk.h"
#include <cstddef>

#include "params/device_information.h"

