#pragma once
// The detected-camera record that ZSDK_Append writes into the caller's array.
#include "zsdk/zsdk.h"
#include <cstddef>
#include <cstdint>

