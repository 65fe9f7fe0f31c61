// The assist-tool container and the three controllers it creates.
#include "controllers/liveview/kvt_container_assist_tool.h"

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "restricted_camera_mode.h"

KVTContainerAssistTool::KVTContainerAssistTool() : KVTContainer(kKind) {
  // The overlay's only reference becomes the registration's; the other two keep their own as well.
  RegisterObject(new KVTCtrlOverlaySetting, kOverlayEventMask, 0);
  RegisterObject(new KVTCtrlGuideline, 0, 1);
  RegisterObject(new KVTCtrlWhiteBlackWarn, 0, 1);
}

KVTContainerAssistTool::~KVTContainerAssistTool() {
  // The creation references of the two controllers registered with one of their own; the
  // registrations' references go with the base.
  for (KVTKind kind : {KVTKind_Guideline, KVTKind_WhiteBlackWarn})
    if (KVTBase* control = findWithAll(kind)) control->Release();
}

long KVTContainerAssistTool::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  if (liveview_assist::OpenedInRestrictedMode(m_pCamera)) return 0;
  return KVTContainer::isActive(appPriorityMode, info);
}
