// The extended release: a capture whose code was written to the 32-bit capture property. Its code
// is a bit field, presses in the high half and let-gos in the low half, so one capture can press the
// second stage and let go of both (0x20003, a whole shot), and a held second stage at the bulb speed
// keeps a bulb exposure open until it is let go (2, or 3 for both stages). In a continuous drive
// mode the held second stage is a burst, ended by letting go of either stage. The cancel (0x10)
// stops a running shot before its picture is made; with nothing running there is nothing to stop.
#include <algorithm>

#include "command_behaviours.h"

namespace sim::commands {
namespace {

constexpr uint32_t kKnownPresses[] = {0, kExHalfPress, kExSecondStage, kExOnePushAf};
constexpr uint32_t kKnownLetGos = kExLetGoHalfPress | kExLetGoSecondStage;
constexpr uint16_t kShutterSpeed = 0x500D;

int64_t* IntOf(CameraState& state, uint16_t code) {
  PropertyModel* p = state.properties.find(code);
  return p ? std::get_if<int64_t>(&p->current) : nullptr;
}

void SetBits(CameraState& state, int64_t bits, bool on) {
  if (int64_t* status = IntOf(state, kReleaseStatus)) *status = on ? (*status | bits) : (*status & ~bits);
}

bool AtBulbSpeed(CameraState& state) {
  const int64_t* speed = IntOf(state, kShutterSpeed);
  return speed && (*speed == kBulbSpeed || *speed == kBulbSpeedAllOnes);
}

bool Continuous(CameraState& state) {
  const int64_t* mode = IntOf(state, kDriveMode);
  return mode && (*mode == 2 || *mode == 3);
}

bool Known(uint32_t code) {
  const uint32_t presses = code & 0xFFFF0000u;
  bool pressKnown = false;
  for (uint32_t p : kKnownPresses) pressKnown |= p == presses;
  return pressKnown && (code & 0xFFFFu & ~kKnownLetGos) == 0 && code != 0;
}

}  // namespace

uint16_t CommandBehaviours::CancelShot(CameraState& state) {
  const auto shot = [](const Pending& p) { return !p.customWb; };
  if (std::none_of(pending_.begin(), pending_.end(), shot)) return ptp::rc::OK;
  if (refuseCancels_) {
    ++counters_.cancelsRefused;
    return ptp::rc::GeneralError;
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), shot), pending_.end());
  ++counters_.cancels;
  SetBits(state, kReleaseStatusShooting, false);
  return ptp::rc::OK;
}

uint16_t CommandBehaviours::OnExtendedCapture(CameraState& state, uint32_t code,
                                              std::chrono::steady_clock::time_point due) {
  state.record({JournalEntry::Kind::Capture, 0, int64_t{code}});
  if (refusal_ && !refusedCode_) {
    if (int64_t* reason = IntOf(state, kReleaseReason)) *reason = *refusal_;
    return ptp::rc::GeneralError;
  }
  if (code == kExCancel) return CancelShot(state);
  if (!Known(code)) return ptp::rc::ParameterNotSupported;
  const auto startAf = [&] {
    afWorking_ = true;
    afReads_ = 0;
    if (int64_t* af = IntOf(state, kAfStatus)) *af = 1;
  };
  const uint32_t presses = code & 0xFFFF0000u;
  if (presses == kExHalfPress) {
    startAf();
    SetBits(state, kReleaseStatusHalfPress, true);
  } else if (presses == kExOnePushAf) {
    startAf();
  } else if (presses == kExSecondStage) {
    if (AtBulbSpeed(state)) {
      if (counters_.bulbOpen) return ptp::rc::DeviceBusy;
      counters_.bulbOpen = true;
      SetBits(state, kReleaseStatusBulb | kReleaseStatusShooting, true);
    } else if (Continuous(state)) {
      if (counters_.burstOpen) return ptp::rc::DeviceBusy;
      counters_.burstOpen = true;
      if (!swallow_) pending_.push_back({due, false});
      SetBits(state, kReleaseStatusShooting, true);
    } else {
      if (!swallow_) pending_.push_back({due, false});
      SetBits(state, kReleaseStatusShooting, true);
    }
  }
  if ((code & (kExLetGoSecondStage | kExLetGoHalfPress)) && counters_.burstOpen) {
    // The shooting bit stays until the burst's picture is taken.
    counters_.burstOpen = false;
    ++counters_.bursts;
  }
  if ((code & kExLetGoSecondStage) && counters_.bulbOpen) {
    counters_.bulbOpen = false;
    ++counters_.bulbExposures;
    SetBits(state, kReleaseStatusBulb, false);  // the shooting bit stays until the picture is taken
    if (!swallow_) pending_.push_back({due, false});
  }
  if (code & kExLetGoHalfPress) {
    afWorking_ = false;
    SetBits(state, kReleaseStatusHalfPress, false);
  }
  return ptp::rc::OK;
}

void CommandBehaviours::OnReleaseStatusRead(CameraState& state) {
  MaterialiseDue(state);
  std::lock_guard lock(m_);
  const bool shotOnItsWay =
      std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.customWb; });
  if (!shotOnItsWay && !counters_.bulbOpen && !counters_.burstOpen) SetBits(state, kReleaseStatusShooting, false);
}

}  // namespace sim::commands
