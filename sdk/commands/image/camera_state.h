#pragma once
// The per-camera state the command families read and change in the camera handle data: the poll
// interval, the object-added wait slot, the image-object queues with their lock and the changed-
// property list. One place, so the commands depend on the handle data's layout only here.
#include <cstdint>
#include <functional>

#include <qln/qln.h>

#include "core/command.h"
#include "core/camera_handle_data.h"
#include "params/change_converter.h"

class CToolWaitPTPEvent;

namespace commands {

// The live camera handle data of a request or handle, or null.
CCameraHandleData* HandleDataOf(CCommonAPI& request);
CCameraHandleData* HandleDataOf(ZSDK_CameraHandle handle);
// The same, raising SDK error 6 when there is none.
CCameraHandleData& RequireHandleData(CCommonAPI& request);

uint32_t PollInterval(CCameraHandleData& hd);
void SetPollInterval(CCameraHandleData& hd, uint32_t ms);
// Whether the property polling still runs; a wait that only it can end is pointless once it stopped.
bool PollingRunning(CCameraHandleData& hd);

void PublishObjectAddedWait(CCameraHandleData& hd, CToolWaitPTPEvent* wait);
void ClearObjectAddedWait(CCameraHandleData& hd);

long QueuedImageCount(CCameraHandleData& hd);

// Runs f on the changed-property list under the list's lock.
NsSDK::SDKErr WithChangeList(CCameraHandleData& hd, const std::function<NsSDK::SDKErr(params::PendingChanges&)>& f);

// One integer property read inside a running command, for code that has no command object.
NsSDK::SDKErr ReadPropertyInt(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long& out);

// Holds the handle's image-object lock for a scope (raises SDK error 22 without a lock).
class ImageObjectLock {
 public:
  explicit ImageObjectLock(CCameraHandleData& hd);
  ~ImageObjectLock();
  ImageObjectLock(const ImageObjectLock&) = delete;
  ImageObjectLock& operator=(const ImageObjectLock&) = delete;

 private:
  CCameraHandleData& hd_;
};

}  // namespace commands
