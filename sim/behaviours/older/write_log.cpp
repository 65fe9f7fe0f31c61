/*
 * Puts a recording step in front of the set behaviours, then answers queries from what it
 * gathered. The wrappers share ownership of the log, so it stays valid for them after the caller
 * drops its pointer.
 */
#include "sim/older/older_camera.h"

namespace sim::older {

std::shared_ptr<WriteLog> WriteLog::Install(Camera& camera) {
  auto log = std::make_shared<WriteLog>();
  camera.with_state([&](CameraState& state) {
    // A property added later, or one whose set behaviour is replaced later, goes unrecorded.
    for (uint16_t code : state.properties.codes()) {
      PropertyBehaviour& behaviour = state.property_behaviours[code];
      auto earlier = behaviour.on_set;
      // The log holds every write the camera took in, refused or not.
      behaviour.on_set = [log, earlier](CameraState& s, PropertyModel& p, PropValue& value) -> uint16_t {
        // Recorded before the earlier behaviour runs, which gets `value` by reference and could
        // change it.
        log->Add(p.code, value);
        return earlier ? earlier(s, p, value) : ptp::rc::OK;
      };
    }
  });
  return log;
}

void WriteLog::Add(uint16_t code, const PropValue& value) {
  std::lock_guard lock(mutex_);
  writes_.push_back({code, value});
}

std::vector<WriteLog::Write> WriteLog::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

std::vector<uint16_t> WriteLog::Codes() const {
  std::vector<uint16_t> codes;
  // Writes() returns a copy made under the mutex, so this loop needs no lock.
  for (const Write& write : Writes()) codes.push_back(write.code);
  return codes;
}

std::vector<PropValue> WriteLog::ValuesOf(uint16_t code) const {
  std::vector<PropValue> values;
  for (const Write& write : Writes())
    if (write.code == code) values.push_back(write.value);
  return values;
}

void WriteLog::Clear() {
  std::lock_guard lock(mutex_);
  writes_.clear();
}

}  // namespace sim::older
