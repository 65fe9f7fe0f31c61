#pragma once
// The rules of the front's polling passes as plain functions: which codes announce a new object,
// which user-callback event an object kind gives, when a pass reports changed properties, which
// failures mean the camera is gone, and the store's rule of one entry per code, latest last.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/handle_data.h"
#include "core/sdk_errors.h"

class CToolWaitPTPEvent;

namespace front::polling {

inline constexpr uint16_t kNewObject = 0xD20E;
inline constexpr uint16_t kNewObjectAlt = 0xD210;
inline constexpr uint16_t kReleaseCompleteEvent = 0xC006;
inline constexpr uint16_t kObjectAddedEvent = 0x4002;

// User-callback events.
inline constexpr long kEventImageAdded = 1;
inline constexpr long kEventPropertiesChanged = 2;
inline constexpr long kEventOtherObjectAdded = 3;
inline constexpr long kEventCameraLost = 7;

// What tells the two passes apart.
struct PassRules {
  CToolWaitPTPEvent* CHandleData::*waiterSlot;  // woken by a new object, let go on a lost camera
  bool deletionWait;                            // runs under the deleting command's image-queue lock
};
inline constexpr PassRules kReleaseWaitPass{&CHandleData::m_pWaitReleaseEvent, false};
inline constexpr PassRules kDeletionWaitPass{&CHandleData::m_pWaitDeleteEvent, true};

inline bool IsNewObjectCode(uint16_t code) { return code == kNewObject || code == kNewObjectAlt; }

// Transport failure or time-out: the thread ends.
inline bool EndsPolling(uint32_t e) { return e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout; }
// These also release the waiter and tell the host to close the camera.
inline bool IsCameraLost(uint32_t e) {
  return e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout || e == sdkerr::kCameraClosing;
}

// During a deletion wait a change is reported only in a pass that also found a new object.
inline bool SendsChangeEvent(const PassRules& rules, bool changed, bool newObject) {
  return changed && (!rules.deletionWait || newObject);
}

// 0 for a kind the front does not know.
inline long EventForKind(int kind) {
  switch (kind) {
    case 1:
    case 7: return kEventImageAdded;
    case 4: return kEventOtherObjectAdded;
    default: return 0;
  }
}

// The first entry of the same code leaves; the new one goes last.
template <class Entry>
void StoreLatest(std::vector<Entry>& store, const Entry& entry) {
  const auto same = std::find_if(store.begin(), store.end(), [&](const Entry& e) { return e.code == entry.code; });
  if (same != store.end()) store.erase(same);
  store.push_back(entry);
}

// A report takes entries out of the store in two steps (the front's rows, then the module's). When
// a later step fails, the taken entries go back unless a newer change of the same code arrived
// meanwhile; the entries keep their order, oldest first, with the newer arrivals last.
template <class Entry>
std::vector<Entry> RestoreTaken(const std::vector<Entry>& before, const std::vector<Entry>& taken,
                                const std::vector<Entry>& now) {
  auto same = [](const Entry& a, const Entry& b) { return a.code == b.code && a.value == b.value; };
  auto holds = [&](const std::vector<Entry>& list, const Entry& e) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& x) { return same(x, e); });
  };
  auto holdsCode = [&](uint16_t code) {
    return std::any_of(now.begin(), now.end(), [&](const Entry& x) { return x.code == code; });
  };
  std::vector<Entry> out;
  for (const Entry& e : before)
    if (holds(taken, e) ? !holdsCode(e.code) : holds(now, e)) out.push_back(e);
  for (const Entry& e : now)
    if (!holds(out, e)) out.push_back(e);
  return out;
}

// Removes the entries of `consumed` that the store still holds unchanged; a change that arrived
// since (another value of the code) stays for the next report.
template <class Entry>
void RemoveUnchanged(std::vector<Entry>& store, const std::vector<Entry>& consumed) {
  std::erase_if(store, [&](const Entry& e) {
    return std::any_of(consumed.begin(), consumed.end(),
                       [&](const Entry& c) { return c.code == e.code && c.value == e.value; });
  });
}

}  // namespace front::polling
