#pragma once
// Behaviours of the simulated camera behind the settings commands, installed on a sim::Camera built
// with AddSettingsProperties: the fine-tune shifts that belong to the current white-balance mode.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>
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

// Descriptions of text properties whose camera reports only the lowest and highest text (an
// enumeration of two) while it takes any text in between; and descriptions the camera refuses.
class Descriptions {
 public:
  static std::shared_ptr<Descriptions> Install(Camera& camera);
  void Bounds(uint16_t code, std::string lowest, std::string highest);
  void Refuse(uint16_t code, bool refused = true);

 private:
  std::mutex m_;
  std::map<uint16_t, std::vector<PropValue>> bounds_;
  std::set<uint16_t> refused_;
};

struct SettingsBehaviours {
  std::shared_ptr<PerModeShifts> stillShifts;
  std::shared_ptr<PerModeShifts> movieShifts;
  std::shared_ptr<Descriptions> descriptions;
};

SettingsBehaviours InstallSettingsBehaviours(Camera& camera);

}  // namespace sim::settings
