#pragma once
// White balance: mode and colour temperature, the per-mode fine tune (still and movie), the custom
// slots' measuring area and gains (still and movie), and the movie presets.
#include <cstdint>

#include "core/command.h"
#include "params/change_converter.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

struct SDK_PROPERTY;

namespace settings {
inline constexpr long kWBColorTemperatureMode = 0x8007;
inline constexpr long kWBCustomFirst = 0x8008, kWBCustomLast = 0x800A;
inline constexpr uint16_t kWBModeProperty = 0x5005, kLiveViewWBModeProperty = 0xD178, kMovieWBModeProperty = 0xD26C;
inline constexpr uint16_t kColorTemperatureProperty = 0xD017;
}  // namespace settings

class CCameraCommandWhiteBalanceMode : public CCommand {
 public:
  static constexpr int API_SET = 0x2301, API_GET = 0x2302, API_SET_LIVEVIEW = 0x3315, API_GET_LIVEVIEW = 0x3316;
  CCameraCommandWhiteBalanceMode(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetWhiteBalanceMode();
  NsSDK::SDKErr Exec_GetWhiteBalanceMode();
  // Rows 0x5005 and 0xD017: value 1 the mode, value 2 the temperature (0 outside 0x8007).
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
  static void GetDevicePropInt(ZSDK_CameraHandle handle, uint16_t code, long& value);

  long wbMode = 0;
  long colorTemp = 0;
  long* pWbMode = nullptr;
  long* pColorTemp = nullptr;
};

// The fine tune of one white-balance mode: the camera's shift properties belong to its current
// mode, so another mode is switched to for the transfer and switched back after it.
class CCameraCommandWhiteBalanceTune : public CCommand {
 public:
  static constexpr int API_CAP = 0x2324, API_SET = 0x2304, API_GET = 0x2305;
  CCameraCommandWhiteBalanceTune(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapWhiteBalanceTune();
  NsSDK::SDKErr Exec_CapWhiteBalanceTuneUnsigned();
  NsSDK::SDKErr Exec_SetWhiteBalanceTune();
  NsSDK::SDKErr Exec_GetWhiteBalanceTune();
  // Rows 0xD00B and 0xD00C: value 1 the mode, 2 the red shift, 3 the blue shift.
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
  static void FindDevPropValue(ZSDK_CameraHandle handle, params::PendingChanges& changes, int& red, int& blue);

  long lWBMode = 0;
  long tune1 = 0;
  long tune2 = 0;
  long* pTune1 = nullptr;
  long* pTune2 = nullptr;
  long* plTuneR_Min = nullptr;
  long* plTuneB_Min = nullptr;
  long* plTuneR_Max = nullptr;
  long* plTuneB_Max = nullptr;
};

class CCameraCommandMovieWhiteBalanceTune : public CCommand {
 public:
  static constexpr int API_CAP = 0x3601, API_SET = 0x3602, API_GET = 0x3603;
  CCameraCommandMovieWhiteBalanceTune(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapMovieWhiteBalanceTune();
  NsSDK::SDKErr Exec_SetMovieWhiteBalanceTune();
  NsSDK::SDKErr Exec_GetMovieWhiteBalanceTune();

  long lWBMode = 0;
  long* plTuneR_Min = nullptr;
  long* plTuneB_Min = nullptr;
  long* plTuneR_Max = nullptr;
  long* plTuneB_Max = nullptr;
  long ltuneR = 0;
  long ltuneB = 0;
  long* plTune1 = nullptr;
  long* plTune2 = nullptr;
};

// The measuring area of a custom slot, readable and writable only while that slot is current.
class CCameraCommandCustomWBArea : public CCommand {
 public:
  static constexpr int API_SET = 0x2353, API_GET = 0x2354;
  static constexpr uint16_t PROP_AREA = 0xD18B;
  static constexpr unsigned TEXT_SIZE = 256;
  CCameraCommandCustomWBArea(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCustomWBArea();
  NsSDK::SDKErr Exec_GetCustomWBArea();

  long lWBMode = 0;
  SDK_CustomWBArea* pCustomInfoSet = nullptr;
  CParamForSetStr m_AreaSetter;
  SDK_CustomWBArea* pCustomInfoGet = nullptr;
  CParamForGetStr m_AreaGetter;

 protected:
  CCameraCommandCustomWBArea(int apiCode, ZSDK_CameraHandle handle, int apiSet, int apiGet, uint16_t modeProperty);

 private:
  int m_ApiSet, m_ApiGet;
  uint16_t m_ModeProperty;
};

class CCameraCommandMovieCustomWBArea : public CCameraCommandCustomWBArea {
 public:
  static constexpr int API_SET = 0x2357, API_GET = 0x2358;
  CCameraCommandMovieCustomWBArea(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomWBArea(apiCode, handle, API_SET, API_GET, settings::kMovieWBModeProperty) {}
};

// The gains of a custom slot; a set converts gains measured on another body to this one's calibration.
class CCameraCommandCustomWBGain : public CCommand {
 public:
  static constexpr int API_SET = 0x2351, API_GET = 0x2352;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned DATA_SIZE_GAIN = 20, DATA_SIZE_INFO = 16;
  static constexpr uint16_t PROP_GAIN = 0xD1B4, PROP_INFO = 0xD1B5;
  CCameraCommandCustomWBGain(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomWBGain(apiCode, handle, API_SET, API_GET, settings::kWBModeProperty) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCustomWBGain(CPTPCommand& ptp);
  NsSDK::SDKErr Exec_GetCustomWBGain(CPTPCommand& ptp);
  void GetWBInfo(CPTPCommand& ptp, void* info);
  void SetWBGain(CPTPCommand& ptp, SDK_WB_GAIN* gain);
  void GetWBGain(CPTPCommand& ptp);

  long lWBMode = 0;
  SDK_WB_GAIN* pGain = nullptr;
  SDK_WB_INFO* pInfo = nullptr;

 protected:
  CCameraCommandCustomWBGain(int apiCode, ZSDK_CameraHandle handle, int apiSet, int apiGet, uint16_t modeProperty)
      : CCommand(apiCode, handle), m_ApiSet(apiSet), m_ApiGet(apiGet), m_ModeProperty(modeProperty) {}

 private:
  int m_ApiSet, m_ApiGet;
  uint16_t m_ModeProperty;
};

class CCameraCommandMovieCustomWBGain : public CCameraCommandCustomWBGain {
 public:
  static constexpr int API_SET = 0x2355, API_GET = 0x2356;
  CCameraCommandMovieCustomWBGain(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomWBGain(apiCode, handle, API_SET, API_GET, settings::kMovieWBModeProperty) {}
};

class CCameraCommandMovieWhiteBalancePreset : public CCommand {
 public:
  static constexpr int API_SET = 0x3681;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned PRESET_BYTE_SIZE = 8;
  static constexpr uint16_t PROP_PRESET = 0xD2D8;
  CCameraCommandMovieWhiteBalancePreset(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetMovieWhiteBalancePreset(CPTPCommand& ptp);

  long plCommand = 0;
  long plPresetNum = 0;
  long plCC = 0;
  long plColorTuning = 0;
};

class CCameraCommandMovieWhiteBalancePresetList : public CCommand {
 public:
  static constexpr int API_GET = 0x369F;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned MOVIEWHITEBALANCEPRESETLIST_BYTE_MAX_SIZE = 16865;
  static constexpr uint16_t PROP_PRESET_LIST = 0xD2E5;
  CCameraCommandMovieWhiteBalancePresetList(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetMovieWhiteBalancePresetList(CPTPCommand& ptp);

  SDK_MovieWBPreset* pCwb = nullptr;
  long* plPresetNum = nullptr;
  SDK_MovieWBPreset* plPreset = nullptr;  // as many records as the count a first call returned
};
