// Any bytes as "config.txt": the snap distance is the default, 0, or half a 32-bit integer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "controllers/liveview/guideline_snap_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream config(std::string(reinterpret_cast<const char*>(data), size));
  const double range = guideline::ReadSnapRange(config);
  if (!std::isfinite(range) || std::fabs(range) > 2147483648.0 / 2) std::abort();
  return 0;
}
