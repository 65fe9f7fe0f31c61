#pragma once
// A camera model for tests: the default model with small pictures and a small large object.
#include "sim/model.h"

namespace simtest {

inline sim::CameraConfig SmallCameraConfig(uint64_t big_object_bytes) {
  sim::CameraConfig c = sim::DefaultConfig();
  c.big_object_bytes = big_object_bytes;
  c.image_width = 64;
  c.image_height = 48;
  c.thumb_width = 16;
  c.thumb_height = 12;
  return c;
}

}  // namespace simtest
