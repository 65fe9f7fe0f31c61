#pragma once
// The generic integer and string setters and getters, and the camera setters: CCameraParamForSetFunc
// also replaces a pending change of its property in the camera's property list after a write.
#include "params/param.h"
#include "params/param_builds.h"

class CParamForSetInt : public CParamForSetFunc {
 public:
  CParamForSetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForSetInt() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  virtual void SetApiParam(long value);

 protected:
  long m_ApiValue;
  long m_DevValue;
};

class CParamForSetStr : public CParamForSetFunc {
 public:
  CParamForSetStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForSetStr() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  virtual void SetApiParam(char* text);

 protected:
  char* m_String;
};

class CCameraParamForSetInt : public CParamForSetInt {
 public:
  CCameraParamForSetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                        QLN_PTP_DATA_TYPE dataType);
  ~CCameraParamForSetInt() override;
  NsSDK::SDKErr SetParamFunc() override;

 private:
  friend struct params::ModuleBuild;
  friend struct front::ParamBuild;
};

class CCameraParamForSetFunc : public CParamForSetFunc {
 public:
  CCameraParamForSetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                         QLN_PTP_DATA_TYPE dataType);
  ~CCameraParamForSetFunc() override;
  NsSDK::SDKErr SetParamFunc() override;
};

class CParamForGetInt : public CParamForGetFunc {
 public:
  CParamForGetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetInt() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  void GetFunc_AfterGetParam(NsSDK::SDKErr readResult) override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  virtual void GetApiParam(long* destination);

 protected:
  long* m_Destination;
  int32_t m_Received;
  int32_t* m_ReceiveLocation;
};

class CParamForGetStr : public CParamForGetFunc {
 public:
  CParamForGetStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetStr() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  void GetFunc_AfterGetParam(NsSDK::SDKErr readResult) override;
  virtual void GetApiParam(char* buffer, int size);

 protected:
  char* m_Buffer;
  int32_t m_BufferSize;
};
