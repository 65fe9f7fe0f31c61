#pragma once
// Camera information that is more than one integer: the folder-name suffix and folder list (raw
// blocks), the copyright texts, the time difference, a window of PROM data, battery states and
// levels, and the shutter counters; with the change converters of the last three.
#include <cstddef>
#include <cstdint>

#include "core/command.h"
#include "params/change_converter.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandFoldernameSuffix : public CCommand {
 public:
  static constexpr int API_SET = 0x4074, API_GET = 0x4075, API_LIST = 0x4076;
  static constexpr uint16_t PROP_SUFFIX = 0xD180, PROP_LIST = 0xD181, PROP_PRIORITY = 0xD182;
  static constexpr size_t SUFFIX_BLOCK = 17, NAME_FIELD = 13, NAME_UNITS = 6;
  static constexpr size_t LIST_BLOCK = 22504, LIST_ENTRY = 25, LIST_MAX = 900;
  CCameraCommandFoldernameSuffix(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecSetFoldernameSuffix(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetFoldernameSuffix(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetFoldernameList(CPTPCommand& ptp);
  // The PTP string of text into out (2n + 3 bytes, 1 for an empty text); its length.
  static int StringToPtpBytes(const char* text, unsigned char* out);
  // The name of a 13-byte field into out (6 bytes, terminated when shorter); at most the field's
  // six units are read whatever its count byte says.
  static void NameFromField(const uint8_t* field, char (&out)[6]);

  char* pName = nullptr;  // the suffix (set) or a buffer of at least 6 bytes (get)
  long* plFolderNum = nullptr;
  long lFolderNum = 0;
  long* plFolderCount = nullptr;
  long* plCurrentIndex = nullptr;
  long lPriorityIndex = 0;
  _SDK_FOLDER_INFO* pFolderInfo = nullptr;  // room for the folder count a first call reported
};

class CCameraCommandCopyright : public CCommand {
 public:
  static constexpr int API_SET = 0x4045, API_GET = 0x4046;
  static constexpr unsigned COPYRIGHT_LENGTH_MAX = 254;
  static constexpr int BUFFER_SIZE = 255;
  static char NULL_STRING[1];
  CCameraCommandCopyright(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr CheckString(char* text);
  NsSDK::SDKErr Exec_SetCopyright();
  NsSDK::SDKErr Exec_GetCopyright();
  // What the wrappers hand over: the two texts, or the caller's two 255-byte buffers.
  void SetTexts(char* text1, char* text2);
  void SetBuffers(char* buffer1, char* buffer2);

  CParamForSetStr m_Setter1, m_Setter2;
  CParamForGetStr m_Getter1, m_Getter2;

 private:
  char* m_Text1 = nullptr;
  char* m_Text2 = nullptr;
};

class CCameraCommandTimeDifference : public CCommand {
 public:
  static constexpr int API_SET = 0x4007, API_GET = 0x4008, API_CAP = 0x4012;
  static constexpr uint16_t PROP_HOURS = 0xD158, PROP_MINUTES = 0xD159;
  CCameraCommandTimeDifference(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetTimeDifference();
  NsSDK::SDKErr Exec_GetTimeDifference();
  NsSDK::SDKErr Exec_CapTimeDifference();
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long lHours = 0, lMinutes = 0;
  long *plHours = nullptr, *plMinutes = nullptr;
  long *plHourCount = nullptr, *plMinuteCount = nullptr, *plHourList = nullptr, *plMinuteList = nullptr;
};

class CCameraCommandPROMData : public CCommand {
 public:
  static constexpr int API_SET = 0x4115, API_GET = 0x4116;
  static constexpr uint16_t PROP_WINDOW = 0xD1B0, PROP_DATA = 0xD1B1;
  static constexpr long SIZE_MAX_BYTES = 32;  // what one 256-byte text carries
  CCameraCommandPROMData(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetPROMData();
  NsSDK::SDKErr Exec_GetPROMData();

  CParamForSetStr m_WindowSetter, m_DataSetter;
  CParamForGetStr m_DataGetter;
  long lOffset = 0;
  long lSize = 0;
  unsigned char* pData = nullptr;
};

class CCameraCommandCheckBatteryInfo : public CCommand {
 public:
  static constexpr int API_CODE = 0x4055;
  static constexpr uint16_t PROP_STATES = 0xD36A, PROP_LEVELS = 0xD36B;
  CCameraCommandCheckBatteryInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
  static NsSDK::SDKErr TakeNewestState(ZSDK_CameraHandle handle, params::PendingChanges& changes, long* states);
  static NsSDK::SDKErr TwoBatteriesToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                              SDK_PROPERTY* record);

  // pBodyBatteryInfo, pGripBatteryInfo, pGripBattery2Info, pBodyBatteryRatio, pGripBatteryRatio,
  // pGripBattery2Ratio, pBodyBattery2Info, pBodyBattery2Ratio; the family with two batteries
  // reports the body's and the grip's state alone, in the first two.
  long* pOut[8] = {};
  char m_Text[256] = {};
  uint32_t m_TextSize = 0;
};

class CCameraCommandGetShutterCount : public CCommand {
 public:
  static constexpr int API_COUNT = 0x4101, API_COUNT_EX = 0x4113;
  static constexpr uint16_t PROP_SHUTTER = 0xD154, PROP_EXCHANGE = 0xD155, PROP_SHUTTER_EX = 0xD16D,
                            PROP_TOTAL = 0xD310;
  CCameraCommandGetShutterCount(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  // record->apiCode picks the first counter: 0xD16D for 0x4113, 0xD154 otherwise.
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long* pShutterCount = nullptr;
  long* pTotalShutterCount = nullptr;
  long* pExchangeCount = nullptr;
};
