#pragma once
// Exposure-side settings: AE mode, ISO auto, the two sensitivity fine tunes, bracketing frames,
// photometry level per metering mode and crop mode.
#include <cstddef>
#include <cstdint>

#include "core/command.h"
#include "params/change_converter.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandExposureProgramMode : public CCommand {
 public:
  static constexpr int API_SET = 0x2001, API_GET = 0x2002;
  static constexpr uint16_t PROP_AE_MODE = 0x500E;
  CCameraCommandExposureProgramMode(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetAEMode();
  NsSDK::SDKErr Exec_GetAEMode();

  long m_lAEMode = 0;
  long m_lReserved = 0;  // the set wrapper writes 0; not read
  long* m_plAEMode = nullptr;
  long* m_plReserved = nullptr;  // must be present for the get; not written
};

class CCameraCommandISOAutoSetting : public CCommand {
 public:
  static constexpr int API_SET = 0x2011, API_GET = 0x2012;
  CCameraCommandISOAutoSetting(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetISOAutoSetting();
  NsSDK::SDKErr Exec_GetISOAutoSetting();
  // Change-report group: 0xD115, 0xD116, 0xD117 into slots 1 (= 1), 2, 3, 4.
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long m_lSetCount = 0;
  ZSDK_ISOAutoSetting* m_pSetRecord = nullptr;
  long m_lGetCount = 0;
  ZSDK_ISOAutoSetting* m_pGetRecord = nullptr;
};

class CCameraCommandSensitivityFineTune : public CCommand {
 public:
  static constexpr int API_SET = 0x2060, API_GET = 0x2061;
  static constexpr uint16_t PROP_GAIN_LOW = 0xD222, PROP_GAIN_HIGH = 0xD223;
  CCameraCommandSensitivityFineTune(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetSensitivityFineTune();
  NsSDK::SDKErr Exec_GetSensitivityFineTune();

  long m_lGainLow = 0;
  long m_lGainHigh = 0;
  long* m_plGainLow = nullptr;
  long* m_plGainHigh = nullptr;
};

// The fine tune by one gain, through the APGC power law (bound by other model families).
class CCameraCommandSetSensitivityFineTune : public CCommand {
 public:
  static constexpr int API_SET = 0x2060;
  static constexpr int API_SET_BY_GAIN = 0x205A;  // the code of the family that sets by gain
  static constexpr uint16_t PROP_APGC_GAIN = 0xD21F, PROP_FINE_GAIN = 0xD220;
  static constexpr unsigned TEXT_SIZE = 256;
  CCameraCommandSetSensitivityFineTune(int apiCode, ZSDK_CameraHandle handle);
  ~CCameraCommandSetSensitivityFineTune() override = default;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetSensitivityFineTune();
  void GetSensitivityGainApgc();
  void CalcSensitivityGainApgFine();
  void SetSensitivityGainApgFine();

  CParamForSetStr m_FineGainSetter;
  CParamForGetStr m_ApgcGainGetter;
  long m_lGain = 0;
  long m_lApgcGain[4] = {};
  long m_lFineGain[4] = {};
};

class CCameraCommandBKTFrame : public CCommand {
 public:
  static constexpr int API_SET = 0x2109, API_GET = 0x2110;
  static constexpr uint16_t PROP_BKT_STATE = 0xD202, PROP_BKT_FRAMES = 0xD203;
  static constexpr long BKT_ON = 1, BKT_OFF = 2;
  CCameraCommandBKTFrame(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetBKTFrame();
  NsSDK::SDKErr Exec_GetBKTFrame();

  long m_lFrames = 0;
  long* m_plFrames = nullptr;
};

class CCameraCommandPhotometryLevel : public CCommand {
 public:
  static constexpr int API_SET = 0x2058, API_GET = 0x2059;
  CCameraCommandPhotometryLevel(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetPhotometryLevel();
  NsSDK::SDKErr Exec_GetPhotometryLevel();
  // The level property of a metering mode (1, 3, 4), 0 for any other mode.
  static uint16_t LevelPropertyOf(long meteringMode);

  long m_lMeteringMode = 0;
  long m_lLevel = 0;
  long* m_plLevel = nullptr;
};

class CCameraCommandCropMode : public CCommand {
 public:
  static constexpr int API_SET = 0x2267, API_GET = 0x2268;
  static constexpr uint16_t PROP_CROP_MODE = 0xD15F, PROP_CROP_DPI = 0xD160;
  CCameraCommandCropMode(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCropMode();
  NsSDK::SDKErr Exec_GetCropMode();

  long m_lCropMode = 0;
  long m_lCropDPI = 0;
  long* m_plCropMode = nullptr;
  long* m_plCropDPI = nullptr;
};
