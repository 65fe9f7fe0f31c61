#pragma once
// The caller's RAW development-settings record: 520 bytes, every number a 64-bit long, the
// image-processor code a zero-terminated text.
#include "zsdk/zsdk.h"
#include <cstddef>

