#pragma once
// Behaviours of the simulated camera behind the settings commands, installed on a sim::Camera built
// with AddSettingsProperties: the fine-tune shifts that belong to the current white-balance mode.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "sim/camera.h"

namespace sim::settings {

// Shift properties that hold the values of the camera's current mode: switching the mode stores
// the shifts of the mode left and loads those of the mode entered (0 for a mode never tuned).
class PerModeShifts {
 public:
  PerModeShifts(uint16_t modeProperty, uint16_t red, uint16_t blue) : mode_(modeProperty), red_(red), blue_(blue) {}
  // The camera keeps the behaviour (and so this object) alive.
  static void Install(const std::shared_ptr<PerModeShifts>& self, Camera& camera);
  // The shifts stored for a mode that is not current (the camera's properties hold the current one).
  std::pair<int64_t, int64_t> Stored(int64_t mode) const;

 private:
  uint16_t mode_, red_, blue_;
  mutable std::mutex m_;
  std::map<int64_t, std::pair<int64_t, int64_t>> stored_;
};

struct SettingsBehaviours {
  std::shared_ptr<PerModeShifts> stillShifts;
  std::shared_ptr<PerModeShifts> movieShifts;
};

SettingsBehaviours InstallSettingsBehaviours(Camera& camera);

}  // namespace sim::settings
