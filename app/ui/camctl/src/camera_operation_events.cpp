// The camera-operation column's event routing and its stop: which controllers hear which camera
// event, and the camera work a stop queues.
#include <QPointer>

#include "camctl/battery_state_disp_view.h"
#include "camctl/camera_operation_controller.h"
#include "camctl/media_state_disp_view.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {

// The open mode RestrictedMode compares with; on a match, notifyEvent also sends the
// kRestrictedModeOff events.
constexpr long kRestrictedOpenMode = 6;

// Passed to the container as they come.
constexpr long kContainerEvents[] = {2,   102, 103, 105, 106, 108, 111, 115,        116,        118,
                                     120, 121, 122, 0x80000005, 0x80000069, 0x8000006A};
// Passed to the container, then the card panel is re-placed.
constexpr long kConnectionEvents[] = {KVT_EVENTTYPE_CAMERA_DISCONNECTED, KVT_EVENTTYPE_CAMERA_CONNECTED,
                                      KVT_EVENTTYPE_PROPERTY_CHANGED};
// What the live view turns off when the camera was opened in the restricted mode.
constexpr long kRestrictedModeOff[] = {KVT_EVENTTYPE_OVERLAY_HIDE, KVT_EVENTTYPE_WHITEBLACKWARN_OFF,
                                       KVT_EVENTTYPE_GUIDELINE_HIDE};

// N is deduced from the table, so tables of different lengths can be passed without a separate
// count.
template <std::size_t N>
bool OneOf(long event, const long (&events)[N]) {
  for (long e : events)
    if (e == event) return true;
  return false;
}

// Answers false while there is no camera or its services are not there, so a disconnect can be
// handled without further checks.
bool RestrictedMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_pCameraServices != nullptr &&
         camera->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
}

// Takes a reference of its own and gives it back when the last copy of the pointer goes, so a
// queued block can hold the item whatever its owner does meanwhile. The item must not be null.
template <class Item>
std::shared_ptr<Item> Share(Item* item) {
  item->AddRef();
  return std::shared_ptr<Item>(item, [](Item* i) { i->Release(); });
}

}  // namespace

// Tries the routes in turn and leaves at the first match. Live images go to the worker queue and
// the rest are handled on the caller's thread. An image's param is captured as a bare pointer, so
// it has to stay valid until the block has run.
void CameraOperationController::notifyEvent(long event, void* param) {
  if (isTerminated->load()) return;
  KVTContainerCameraOperation* container = cameraOperationContainer.get();
  if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
    // One frame at a time, in order; the worker is joined before the container goes.
    liveViewWindowQue->Async([terminated = isTerminated, container, param] {
      // Tested again because a stop can come between queueing and running.
      if (!terminated->load()) container->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, param);
    });
    return;
  }
  if (OneOf(event, kConnectionEvents)) {
    container->Update(event, param);
    PostCardPanelPlacement();
    if (RestrictedMode())
      for (long off : kRestrictedModeOff) KVTCtrlLiveview::GetInstance()->CallViewCallback(off);
    return;
  }
  if (OneOf(event, kContainerEvents)) {
    container->Update(event, param);
    return;
  }
  if (event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET && screenControlsController_)
    screenControlsController_->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET, nullptr);
}

void CameraOperationController::PostCardPanelPlacement() {
  if (!m_pScreenControlPane) return;
  auto pane = Share(m_pScreenControlPane.get());
  auto card = Share(m_pPanelSDCard.get());
  QPointer<MediaStateDispView> media = mediaStateDispView_;
  QPointer<BatteryStateDispView> battery = batteryStateDispView_;
  port::dispatch::MainQueue()->Async([terminated = isTerminated, pane, card, media, battery] {
    // Only size class 0 shifts the card by the battery's hidden offset, as setScreenControlPane
    // does: card x 500 and offset 30 give 530. The QPointers are null if the widgets went before
    // this ran.
    if (terminated->load() || pane->sizeClass() != 0 || !media || !battery) return;
    media->move(static_cast<int>(card->x() + battery->getBatteryHiddenOffset()), static_cast<int>(card->y()));
  });
}

// With run false the flag goes up, and notifyEvent and the queued blocks turn away; with run true
// it comes down. The work below is queued in both cases.
void CameraOperationController::stopProcessing(bool run) {
  isTerminated->store(!run);
  KVTContainerCameraOperation* container = cameraOperationContainer.get();
  if (KVTBase* camera = container->findWithAll(KVTKind_Camera)) {
    CKVCamera* object = CKVCamera::GetInstance();
    IKorvaneLR* services = object ? object->m_pCameraServices.get() : nullptr;
    if (services != nullptr && services->GetShootMode() != kShootNormalRelease) {
      camera->AddRef();
      // Counted before queueing, so whoever waits on the count sees the work even if the block has
      // not started.
      ++*stopsUnderWay;
      port::dispatch::GlobalQueue()->Async([camera, stops = stopsUnderWay] {
        static_cast<KVTCtrlCamera*>(camera)->ShootStop(1);
        // Fetched afresh, since the camera or its services may have gone while ShootStop ran.
        CKVCamera* object = CKVCamera::GetInstance();
        if (object != nullptr && object->m_pCameraServices != nullptr)
          object->m_pCameraServices->SetShootMode(kShootNone, true);
        camera->Release();
        // Lowered after the release, so a count of zero means the reference has been given back
        // too; waiters are woken last to find the new count.
        --*stops;
        port::dispatch::WakeWaiters();
      });
    }
  }
  if (KVTBase* found = container->findWithAll(KVTKind_Liveview)) {
    found->AddRef();
    ++*stopsUnderWay;
    port::dispatch::GlobalQueue()->Async([found, run, stops = stopsUnderWay] {
      auto* live = static_cast<KVTCtrlLiveview*>(found);
      live->TerminateLiveview(!run);
      live->ClearPostImageData();
      live->m_nZoomValue.store(100);
      live->SetRotateStat(0, false);
      if (live->m_bCWBOn.load()) live->CWBOff(false);
      found->Release();
      --*stops;
      port::dispatch::WakeWaiters();
    });
  }
}
