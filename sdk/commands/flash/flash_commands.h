#pragma once
// Flash settings: commander mode and level of three flash groups (with their own conversion
// tables), and the repeating flash.
#include <cstdint>

#include "core/command.h"
#include "core/common_api.h"

class CCameraCommandFlashCommanderMode : public CCommand {
 public:
  static constexpr int API_SET = 0x2314, API_GET = 0x2315;
  static constexpr uint16_t PROP_SETTING4 = 0xD12C;
  static constexpr long MODE_OFF = 13;  // the group does not fire: no level
  static const CCommonAPI::PARAM_CONV COMMANDER_TABLE[4];
  static const CCommonAPI::PARAM_CONV VOLUME_TABLE[19];
  static const CCommonAPI::PARAM_CONV MANUAL_TABLE[8];
  CCameraCommandFlashCommanderMode(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetFlashCommanderMode();
  NsSDK::SDKErr Exec_GetFlashCommanderMode();

  long lMode1 = 0, lLevel1 = 0, lMode2 = 0, lLevel2 = 0, lMode3 = 0, lLevel3 = 0, lSetting4 = 0;
  long *plMode1 = nullptr, *plLevel1 = nullptr, *plMode2 = nullptr, *plLevel2 = nullptr, *plMode3 = nullptr,
       *plLevel3 = nullptr, *plSetting4 = nullptr;
};

class CCameraCommandFlashRepeatingMode : public CCommand {
 public:
  static constexpr int API_SET = 0x2312, API_GET = 0x2313;
  static constexpr uint16_t PROP_COUNT = 0xD124, PROP_INTERVAL = 0xD125;
  CCameraCommandFlashRepeatingMode(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetFlashRepeatingMode();
  NsSDK::SDKErr Exec_GetFlashRepeatingMode();

  long lPower = 0, lCount = 0, lInterval = 0;
  long *plPower = nullptr, *plCount = nullptr, *plInterval = nullptr;
};
