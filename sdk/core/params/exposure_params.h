#pragma once
// Exposure properties whose SDK value differs from the camera's: aperture (with its widest and
// narrowest value), shutter speed with the bulb bit, exposure compensation, metering, dynamic range.
#include "params/change_converter.h"
#include "params/param_generic.h"

class CCameraParamFNumber : public CCameraParamForSetFunc, public CParamForGetFunc, public CParamForGetCapsFunc {
 public:
  static constexpr uint16_t PROPERTY = 0x5007;
  static constexpr int CAPS_API = 0x2041;
  static constexpr int CAPS_CAPACITY = 100;

  CCameraParamFNumber(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamFNumber() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  int SetFunc_ReturnValue(NsSDK::SDKErr err) override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;
  NsSDK::SDKErr GetCapsFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetCapsFunc_ReceiveBuffer() override;
  uint32_t* GetCapsFunc_ReceiveSize() override;
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
  static NsSDK::SDKErr DevPropToGetApertureCaps(ZSDK_CameraHandle camera, SDK_PROPERTY* record);

  long m_ApiValue = 0;
  long* m_Destination = nullptr;
  int32_t m_Received = 0;
  int32_t* m_ReceiveLocation = nullptr;
  long* m_OpenDestination = nullptr;
  long* m_ClosedDestination = nullptr;
  int32_t* m_CapsReceiveLocation = nullptr;
  int32_t m_CapsBuffer[CAPS_CAPACITY] = {};
  uint32_t m_CapsCount = 0;
};

class CCameraParamExposureTime : public CCameraParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr uint16_t PROPERTY = 0x500D;
  static constexpr uint32_t BULB = 0xFFF0;

  CCameraParamExposureTime(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamExposureTime() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long m_ShutterSpeed = 0;
  long m_ExtensionBit = 0;
  long m_DevValue = 0;
  long* m_SpeedDestination = nullptr;
  long* m_ExtensionDestination = nullptr;
  int32_t m_Received = 0;
  int32_t* m_ReceiveLocation = nullptr;
};

class CCameraParamExposureBias : public CParamForSetFunc, public CParamForGetFunc {
 public:
  CCameraParamExposureBias(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode);
  ~CCameraParamExposureBias() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  uint32_t GetFunc_ReceiveSize() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long m_ApiValue = 0;
  int32_t m_DevValue = 0;
  long* m_Destination = nullptr;
  int32_t m_Received = 0;
  int32_t* m_ReceiveLocation = nullptr;
};

class CCameraParamExposureMeteringMode : public CCameraParamForSetInt, public CParamForGetInt {
 public:
  static constexpr uint16_t PROPERTY = 0x500B;
  CCameraParamExposureMeteringMode(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamExposureMeteringMode() override;
};

class CCameraParamDrangeMode : public CCameraParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr uint16_t PROPERTY = 0xD007;
  static constexpr int GET_API = 0x2126;

  CCameraParamDrangeMode(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamDrangeMode() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  int SetFunc_ReturnValue(NsSDK::SDKErr err) override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long m_ApiValue = 0;
  int32_t m_DevValue = 0;
  long* m_Destination = nullptr;
  int32_t m_Received = 0;
  int32_t* m_ReceiveLocation = nullptr;
};
