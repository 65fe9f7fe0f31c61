/*
 * Asks the camera which optional image quality functions it offers, by API code when it supports
 * capability info and by listed profile name otherwise.
 */
#include "settings/image_quality_layout.h"

#include "camera/kv_camera.h"

namespace {
constexpr long kApiGetLocalToneMapping = 0x21A8;
constexpr long kApiGetDRangePriorityEx = 0x21AE;
constexpr long kApiGetAIAssist = 0x21A5;
}  // namespace

ImageQualityLayoutFlags ReadImageQualityLayoutFlags(CKVCamera* camera) {
  ImageQualityLayoutFlags flags;
  if (!camera || !camera->IsCameraConnect()) return flags;
  if (camera->IsUseCameraCapInfoSupport()) {
    // Both functions are needed: a camera with just one of them leaves this flag false.
    flags.toneAndRange = camera->IsAPISupport(kApiGetLocalToneMapping) && camera->IsAPISupport(kApiGetDRangePriorityEx);
    flags.aiAssist = camera->IsAPISupport(kApiGetAIAssist);
  } else {
    flags.toneAndRange = camera->IsProfileListed("LocalToneMapping") && camera->IsProfileListed("DRangePriorityEx");
    flags.aiAssist = camera->IsProfileListed("AIAssist");
  }
  return flags;
}
