/*
 * Wraps the set behaviour of 0xD17F so that an accepted write of 2 puts `status_after` into
 * 0xD211; other values pass without effect.
 */
#include "sim/older/older_camera.h"

namespace sim::older {

namespace {
constexpr uint16_t kRequest = 0xD17F;
constexpr uint16_t kCardStatus = 0xD211;
constexpr int64_t kFormatSlot1 = 2;
}  // namespace

// Call this after AddOlderProperties, which erases the behaviour of 0xD17F and this wrapper with
// it.
void FormatBehaviour::Install(Camera& camera, FormatBehaviour behaviour) {
  camera.with_state([&](CameraState& state) {
    PropertyBehaviour& request = state.property_behaviours[kRequest];
    auto earlier = request.on_set;
    request.on_set = [behaviour, earlier](CameraState& s, PropertyModel& p, PropValue& value) -> uint16_t {
      if (earlier)
        if (const uint16_t rc = earlier(s, p, value); rc != ptp::rc::OK) return rc;
      if (value == PropValue(kFormatSlot1))
        if (PropertyModel* status = s.properties.find(kCardStatus)) status->current = behaviour.status_after;
      return ptp::rc::OK;
    };
  });
}

}  // namespace sim::older
