// Holds the simulated camera's answer to one release-status read, so a window test can let a
// notice arrive while a refresh that asked for it is mid-read.
#pragma once

#include "property_gate.h"

namespace e2e {

// Holds the camera's answer to the next release-status read until released: a refresh of the panel
// that has read the controller's state waits there, mid-read, while a notice arrives.
class ReleaseStatusGate : public PropertyGate {
 public:
  explicit ReleaseStatusGate(sim::Camera& camera) : PropertyGate(camera, kReleaseStatus, Hold::Read) {}

 private:
  static constexpr uint16_t kReleaseStatus = 0xD224;
};

}  // namespace e2e
