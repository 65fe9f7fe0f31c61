#include "controllers/settings/kvt_ctrl_image_quality_settings.h"

#include "camera/kv_camera.h"
#include "controllers/settings/grain_effect_tables.h"
#include "controllers/settings/settings_liveview.h"
#include "port/clock.h"

namespace {
constexpr long kWriteTimeoutMs = 5000;
constexpr long kRefusedImageSizePauseMs = 300;
}  // namespace

KVTCtrlImageQualitySettings::KVTCtrlImageQualitySettings() : KVTSettingsController(KVTKind_ImageQualitySettings) {
  if (m_pCamera != nullptr) {
    m_pCamera->SetConvNameFromSetCapNameValue(CapNameValue_GrainEffectStrengthAppStr);
    m_pCamera->SetConvNameFromSetCapNameValue(CapNameValue_GrainEffectSizeAppStr);
  }
}

KVTCtrlImageQualitySettings::~KVTCtrlImageQualitySettings() {
  m_pColorMonochromeSelect.reset();
  m_pColorMonochromeCells.reset();
}

void KVTCtrlImageQualitySettings::RefreshCaches() {
  if (m_pCamera == nullptr) return;
  {
    KorvaneLRLockGuard guard(m_csCaps);
    if (!m_pCamera->IsUseCameraCapInfoSupport()) m_mapCaps.clear();
    m_pCamera->GetImageQualitySettingsCaps(&m_mapCaps);
  }
  KorvaneLRLockGuard guard(m_csValues);
  m_mapValues.clear();
  m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
}

void KVTCtrlImageQualitySettings::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) RefreshCaches();
  Forward(event);
}

long KVTCtrlImageQualitySettings::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  return ActiveForPriority(appPriorityMode, info);
}

void KVTCtrlImageQualitySettings::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  RegisterKeys(schedule, {"ImageSize", "ImageQuality", "RAWCompression", "ImageFormat", "FilmSimulation",
                          "BlackImageTone", "ColorMonochrome", "DynamicRange", "LocalToneMapping", "DRangePriorityEx",
                          "WideDynamicRange", "GrainEffect", "Shadowing", "BlueEffect", "SmoothSkinEffect",
                          "HighLightTone", "ShadowTone", "Color", "Sharpness", "AIAssist", "NoiseReducation",
                          "ClarityMode", "LongExposureNR", "ColorSpace", "PortraitEnhancer"});
}

void KVTCtrlImageQualitySettings::SetImageSize(unsigned long value) {
  if (m_pCamera == nullptr) return;
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  const long status = HasCapsRecord("ImageSize") ? WriteProp("ImageSize", static_cast<long>(value), 0, kWriteTimeoutMs) : -1;
  if (status == -1) {
    port::sleep_ms(kRefusedImageSizePauseMs);
    Refresh();
  } else {
    {
      KorvaneLRLockGuard guard(m_csValues);
      m_mapValues.clear();
      m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    }
    settings_liveview::Deliver(KVT_EVENTTYPE_PROPERTY_CHANGED);
    if (settings_liveview::IsRunning() && settings_liveview::ZoomPercent() != 100)
      settings_liveview::SetZoomValue(100, false, true, true, kRunningNone);
  }
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

void KVTCtrlImageQualitySettings::SetImageQuality(unsigned long value) {
  const long status = HasCapsRecord("ImageQuality") && m_pCamera != nullptr
                          ? WriteProp("ImageQuality", static_cast<long>(value), 1, kWriteTimeoutMs)
                          : -1;
  if (status == -1) {
    Refresh();
    return;
  }
  if (status != 0) return;
  if (m_pCamera->IsUseCameraCapInfoSupport()) {
    KorvaneLRLockGuard guard(m_csValues);
    m_pCamera->UpdateDevicePropMapWithKey(m_mapValues, "ImageQuality");
  }
  if (settings_liveview::IsRunning()) settings_liveview::SetZoomValue(100, false, true, true, kRunningNone);
}

bool KVTCtrlImageQualitySettings::IsCameraConnect() { return m_pCamera != nullptr && m_pCamera->IsCameraConnect(); }

bool KVTCtrlImageQualitySettings::IsDrisk() { return m_pCamera != nullptr && m_pCamera->IsDrisk(); }

bool KVTCtrlImageQualitySettings::IsCropModeOn() { return m_pCamera != nullptr && m_pCamera->IsCropModeOn(); }
