#pragma once
// Writing and reading a whole custom settings set, one property per parameter, with a result per
// parameter instead of stopping at the first refusal.
#include "core/command.h"

class CCameraCommandCustomSettingParameter : public CCommand {
 public:
  static constexpr int API_SET = 0x1388;
  static constexpr int API_GET = 0x1389;
  static constexpr long SET_NUMBER_MASK = 0x7FFF;
  static constexpr long CURRENT_SETTINGS_BIT = 0x8000;
  static constexpr int SET_RESULTS = 58;
  static constexpr int GET_RESULTS = 29;
  static constexpr int NAME_SIZE = 256;

  CCameraCommandCustomSettingParameter(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCustomSettingParameter();
  NsSDK::SDKErr Exec_GetCustomSettingParameter();

  long m_lCustomSetting = 0;
  long m_lCurrentSettings = 0;
  long m_lSetNumber = 0;
  char* m_pName = nullptr;
  long* m_pParameters = nullptr;
  long* m_pResults = nullptr;

 private:
  NsSDK::SDKErr WriteInt(uint16_t property, QLN_PTP_DATA_TYPE type, long value);
  NsSDK::SDKErr ReadInt(uint16_t property, QLN_PTP_DATA_TYPE type, long* value);
  void WriteBlock(bool current, long* results);
};
