#pragma once
// What the live-view sub-controllers share: the restricted camera mode test and the clearing of
// their registration with the live-view controller when they go.
#include "controllers/liveview/liveview_listener_slot.h"

class CKVCamera;
class KVTBase;

namespace liveview_assist {

// The camera mode under which the histogram and assist tools are not offered.
inline constexpr long kRestrictedOpenMode = 6;

// True while the camera-access bundle reports the camera opened in the restricted mode.
bool OpenedInRestrictedMode(CKVCamera* camera);

// Clears the live-view controller's slot only while it still names self, so a later registration
// is kept, and waits for a call to self under way, so no event reaches a destroyed controller.
inline void Unregister(LiveviewListenerSlot<KVTBase>& slot, KVTBase* self) { slot.Unregister(self); }

}  // namespace liveview_assist
