#pragma once
// The assist-tool container: the overlay controller (hearing the higher events that share a bit
// with 0x207), the guideline controller and the clipping-warning controller.
#include "controllers/kvt_container.h"

class CKVCamera;

class KVTContainerAssistTool : public KVTContainer {
 public:
  static constexpr KVTKind kKind = KVTKind_ContainerAssistTool;
  static constexpr long kOverlayEventMask = 0x207;

  KVTContainerAssistTool();
  ~KVTContainerAssistTool() override;

  // Inactive while the camera was opened in the restricted mode 6.
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;

 private:
  CameraAtUse m_pCamera;
};
