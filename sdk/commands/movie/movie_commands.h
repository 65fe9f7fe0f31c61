#pragma once
// Movie functions kept as texts, packed integers or small datasets: the time-code start setting,
// the time code and its current value, elapsed and remaining recording time, the ND preset with its
// setting list, and the movie digital-zoom range.
#include <cstdint>

#include "core/command.h"
#include "params/param_generic.h"

class CCameraCommandTimeCodeStartSetting : public CCommand {
 public:
  static constexpr int API_CAP = 0x3805, API_SET = 0x3806;
  static constexpr uint16_t PROP_TIME_CODE = 0xD266, PROP_START_SETTING = 0xD268;
  CCameraCommandTimeCodeStartSetting(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapTimeCodeStartSetting();
  NsSDK::SDKErr Exec_SetTimeCodeStartSetting();

  long* plNum = nullptr;
  long* plsetting = nullptr;  // room for 3
  long lsetting = 0, lHour = 0, lMinute = 0, lSecond = 0, lMilliSecond = 0;
};

// Reads a time text through its embedded string getter: "hh:mm:ss.ff" (four outputs) or "h:m:s".
class CCameraCommandTimeTextBase : public CCommand {
 public:
  static constexpr unsigned TEXT_SIZE = 256;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  CParamForGetStr m_Getter;
  long* plHour = nullptr;
  long* plMinute = nullptr;
  long* plSecond = nullptr;
  long* plMilliSecond = nullptr;  // time codes only: the two digits after the point

 protected:
  CCameraCommandTimeTextBase(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode, int apiGet, bool timeCode);
  NsSDK::SDKErr ReadTime();

 private:
  int m_ApiGet;
  bool m_TimeCode;
};

class CCameraCommandTimeCode : public CCameraCommandTimeTextBase {
 public:
  static constexpr int API_GET = 0x3801;
  CCameraCommandTimeCode(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandTimeTextBase(apiCode, handle, propertyCode, API_GET, true) {}
  NsSDK::SDKErr Exec_GetTimeCode() { return ReadTime(); }
};

class CCameraCommandTimeCodeCurrentValue : public CCameraCommandTimeTextBase {
 public:
  static constexpr int API_GET = 0x3810;
  CCameraCommandTimeCodeCurrentValue(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandTimeTextBase(apiCode, handle, propertyCode, API_GET, true) {}
  NsSDK::SDKErr Exec_GetTimecodeCurrentValue() { return ReadTime(); }
};

class CCameraCommandMovieRecordingTime : public CCameraCommandTimeTextBase {
 public:
  static constexpr int API_GET = 0x3639;
  CCameraCommandMovieRecordingTime(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandTimeTextBase(apiCode, handle, propertyCode, API_GET, false) {}
  NsSDK::SDKErr Exec_GetMovieRecordingTime() { return ReadTime(); }
};

class CCameraCommandMovieRemainingTime : public CCameraCommandTimeTextBase {
 public:
  static constexpr int API_GET = 0x363A;
  CCameraCommandMovieRemainingTime(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandTimeTextBase(apiCode, handle, propertyCode, API_GET, false) {}
  NsSDK::SDKErr Exec_GetMovieRemainingTime() { return ReadTime(); }
};

class CCameraCommandMovieNDPreset : public CCommand {
 public:
  static constexpr int API_SET = 0x369B, API_GET = 0x369C;
  static constexpr uint16_t PROP_PRESET = 0xD2E2;
  CCameraCommandMovieNDPreset(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetMovieNDPreset();
  NsSDK::SDKErr Exec_GetMovieNDPreset();

  long lMode = 0, lUnit = 0, lSetting = 0;
  long *plMode = nullptr, *plUnit = nullptr, *plSetting = nullptr;
};

class CCameraCommandGetMovieNDPresetList : public CCommand {
 public:
  static constexpr int API_GET = 0x369D;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned ND_PRESET_SIZE = 14;
  static constexpr unsigned ND_PRESET_MAX = 6;  // values a full dataset holds: the caller's room
  static constexpr uint16_t PROP_LIST = 0xD2E3;
  CCameraCommandGetMovieNDPresetList(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr Exec_GetMovieNDPresetList(CPTPCommand& ptp);

  long* plSetting = nullptr;
};

class CCameraCommandMovieDigitalZoomRange : public CCommand {
 public:
  static constexpr int API_GET = 0x3551;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr uint16_t PROP_RANGE = 0xD296;
  CCameraCommandMovieDigitalZoomRange(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetMovieDigitalZoomRange(CPTPCommand& ptp);

  long *plCurrent = nullptr, *plMin = nullptr, *plMax = nullptr;
};
