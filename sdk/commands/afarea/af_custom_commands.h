#pragma once
// User-tunable autofocus settings kept as number texts: the custom AF-zone sizes of three zone modes,
// the custom continuous-AF parameters of stills (with the AF-C preset mode) and of movies, and the
// lowest and highest values the camera allows for each.
#include <cstdint>

#include "core/command.h"

class CCameraCommandFocusAreaCustom : public CCommand {
 public:
  static constexpr int API_CAP = 0x2287, API_SET = 0x2288, API_GET = 0x2289;
  static constexpr uint16_t PROP_ZONE_BASE = 0xD1C1;  // + zone mode 1..3
  CCameraCommandFocusAreaCustom(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapFocusAreaCustom();
  NsSDK::SDKErr Exec_SetFocusAreaCustom();
  NsSDK::SDKErr Exec_GetFocusAreaCustom();
  static bool ConvertFocusAreaCustomStrToLong(const char* text, long* first, long* second);

  long* plNum = nullptr;
  long* pZoneCustomCap = nullptr;  // three entries of five longs
  long lModeSet = 0;
  long* pZoneCustomSet = nullptr;
  long lModeGet = 0;
  long* pZoneCustomGet = nullptr;
};

class CCameraCommandAFCCustom : public CCommand {
 public:
  static constexpr int API_CAP = 0x2248, API_SET = 0x2249, API_GET = 0x224A;
  static constexpr uint16_t PROP_MODE = 0xD232, PROP_PARAMS = 0xD233;
  static constexpr long CUSTOM_MODE = 6;
  CCameraCommandAFCCustom(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapAFCCustom();
  NsSDK::SDKErr Exec_SetAFCCustom();
  NsSDK::SDKErr Exec_GetAFCCustom();
  static bool ConvertAFCCustomStrToLong(const char* text, long* first, long* second, long* third);

  long* plNum = nullptr;
  long* plModeCap = nullptr;
  long* pParam_Min = nullptr;
  long* pParam_Max = nullptr;
  long lMode = 0;
  long* pParamSet = nullptr;
  long* plModeGet = nullptr;
  long* pParamGet = nullptr;
};

class CCameraCommandMovieAFCCustom : public CCommand {
 public:
  static constexpr int API_CAP = 0x362B, API_SET = 0x362C, API_GET = 0x362D;
  static constexpr uint16_t PROP_PARAMS = 0xD264;
  CCameraCommandMovieAFCCustom(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapMovieAFCCustom();
  NsSDK::SDKErr Exec_SetMovieAFCCustom();
  NsSDK::SDKErr Exec_GetMovieAFCCustom();
  static bool ConvertMovieAFCCustomStrToLong(const char* text, long* first, long* second);

  long* pParam_Min = nullptr;
  long* pParam_Max = nullptr;
  long* pParamSet = nullptr;
  long* pParamGet = nullptr;
};
