/*
 * Swaps the red and blue shifts whenever a mode property is written, so that each mode seems to
 * have its own pair. The hook saves the pair of the mode being left in stored_ and then loads the
 * pair of the mode entered into the same two properties. Still and movie modes use separate
 * objects and so share nothing.
 */
#include "sim/settings/settings_behaviours.h"

namespace sim::settings {

namespace {
int64_t IntOf(const PropertyModel* p) {
  return p && std::holds_alternative<int64_t>(p->current) ? std::get<int64_t>(p->current) : 0;
}
}  // namespace

void PerModeShifts::Install(const std::shared_ptr<PerModeShifts>& self, Camera& camera) {
  PropertyBehaviour b;
  b.on_set = [self](CameraState& state, PropertyModel& mode, PropValue& value) -> uint16_t {
    // The hook must run before the new value lands in the property, since the mode being left is
    // read from it.
    const int64_t left = IntOf(&mode);
    const int64_t entered = std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0;
    if (left == entered) return ptp::rc::OK;
    PropertyModel* red = state.properties.find(self->red_);
    PropertyModel* blue = state.properties.find(self->blue_);
    // Without both shift properties the mode change is still accepted, but nothing is stored or
    // loaded.
    if (!red || !blue) return ptp::rc::OK;
    std::lock_guard lock(self->m_);
    // With shifts 3 and -1 in mode 2, a change to the untuned mode 4 stores {3, -1} under 2 and
    // shows 0 and 0; going back to 2 shows 3 and -1 again.
    self->stored_[left] = {IntOf(red), IntOf(blue)};
    const auto it = self->stored_.find(entered);
    const auto shifts = it == self->stored_.end() ? std::pair<int64_t, int64_t>{0, 0} : it->second;
    red->current = shifts.first;
    blue->current = shifts.second;
    return ptp::rc::OK;
  };
  camera.set_property_behaviour(self->mode_, std::move(b));
}

// An entry stays in the map after its mode is entered again, so for the current mode this gives
// the pair from the last time it was left, not later edits.
std::pair<int64_t, int64_t> PerModeShifts::Stored(int64_t mode) const {
  std::lock_guard lock(m_);
  const auto it = stored_.find(mode);
  return it == stored_.end() ? std::pair<int64_t, int64_t>{0, 0} : it->second;
}

SettingsBehaviours InstallSettingsBehaviours(Camera& camera) {
  SettingsBehaviours b;
  b.stillShifts = std::make_shared<PerModeShifts>(0x5005, 0xD00B, 0xD00C);
  b.movieShifts = std::make_shared<PerModeShifts>(0xD26C, 0xD26D, 0xD26E);
  PerModeShifts::Install(b.stillShifts, camera);
  PerModeShifts::Install(b.movieShifts, camera);
  b.descriptions = Descriptions::Install(camera);
  b.descriptions->Bounds(0xD1C2, "1,1", "9,9");    // zone sizes of the three zone modes
  b.descriptions->Bounds(0xD1C3, "1,1", "7,7");
  b.descriptions->Bounds(0xD1C4, "2,2", "8,8");
  b.descriptions->Bounds(0xD233, "0,0,0", "4,2,2");  // AF-C tracking, speed, zone switching
  b.descriptions->Bounds(0xD264, "-5,1", "5,5");     // movie AF speed, tracking sensitivity
  return b;
}

}  // namespace sim::settings
