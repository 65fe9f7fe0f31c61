#pragma once
// The user callback never runs under an SDK lock: a polling thread runs beside a command that holds
// the camera's API lock, and a callback that calls the SDK on that camera would wait for the lock
// while the command waits to join the thread. The passes queue their events here; the export that
// ran the waiting command hands them over once the command has left the lock.
#include "core/camera_property_list.h"

namespace front::polling {

// Queues event for the list's callback as it is set now (nothing when none is set).
void QueueUserEvent(const CCameraPropertyList& list, ZSDK_CameraHandle handle, long event);
// Calls the callbacks of the events queued for handle, oldest first, with no SDK lock held.
void DeliverUserEvents(ZSDK_CameraHandle handle);

}  // namespace front::polling
