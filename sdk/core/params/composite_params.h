#pragma once
// Properties that carry several numbers in one text: white-balance gains "r:80:b", an AF area
// "a,b,c", the tilt-shift lens position "t,s,r" and the camera clock "YYYYMMDDThhmmss".
#include <cstddef>

#include "params/change_converter.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraParamRGBGain : public CParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr long GREEN = 80;
  static constexpr long GAIN_MIN = 80;
  static constexpr long GAIN_MAX = 1023;
  static constexpr unsigned TEXT_SIZE = 256;

  CCameraParamRGBGain(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE type);
  ~CCameraParamRGBGain() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  virtual int SetFunc_ApiNumber() { return 0x2351; }
  virtual int GetFunc_ApiNumber() { return 0x2351; }
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  uint32_t GetFunc_ReceiveSize() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;
  void SetApiParam(long red, long blue);
  void GetApiParam(long* red, long* blue);

  long m_Red = 0;
  long m_Blue = 0;
  long* m_RedDestination = nullptr;
  long* m_BlueDestination = nullptr;
  char m_Text[2048] = {};
  uint32_t m_TextSize = 0;
  char* m_SendLocation = nullptr;
  char* m_ReceiveLocation = nullptr;
};

class CCameraParamAFArea : public CParamForSetFunc, public CParamForGetFunc {
 public:
  CCameraParamAFArea(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode);
  ~CCameraParamAFArea() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  virtual int GetFunc_ApiNumber() { return 0x2203; }
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  uint32_t GetFunc_ReceiveSize() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  SDK_FocusArea* m_Area = nullptr;
  SDK_FocusArea* m_AreaDestination = nullptr;
  char m_Text[256] = {};
  uint32_t m_TextSize = 256;
  char* m_SendLocation = nullptr;
  char* m_ReceiveLocation = nullptr;
};

class CCameraParamTiltShiftLensInfo : public CParamForGetFunc {
 public:
  CCameraParamTiltShiftLensInfo(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                QLN_PTP_DATA_TYPE type);
  ~CCameraParamTiltShiftLensInfo() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;
  void GetApiParam(long* tilt, long* shift, long* rotation);

  long* m_Tilt = nullptr;
  long* m_Shift = nullptr;
  long* m_Rotation = nullptr;
  char m_Text[256] = {};
  uint32_t m_TextSize = 256;
  char* m_ReceiveLocation = nullptr;
};

class CCameraParamDateTime : public CParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr uint16_t PROPERTY = 0x5011;
  static constexpr int GET_API = 0x4002;
  static constexpr uint32_t RECEIVE_SIZE = 16;

  CCameraParamDateTime(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamDateTime() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  char m_Text[256] = {};
  long m_Year = 0, m_Month = 0, m_Day = 0, m_Hour = 0, m_Minute = 0, m_Second = 0;
  char* m_SendLocation = nullptr;
  long* m_YearDestination = nullptr;
  long* m_MonthDestination = nullptr;
  long* m_DayDestination = nullptr;
  long* m_HourDestination = nullptr;
  long* m_MinuteDestination = nullptr;
  long* m_SecondDestination = nullptr;
  char* m_ReceiveLocation = nullptr;
};
