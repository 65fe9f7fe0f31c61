#pragma once
// The parameter objects: one per property read, write or capability query, built on the caller's
// stack. CParam is a virtual base so a class that is a setter, a getter and a capability query at
// once holds one API number, camera handle, property code and data type.
#include <cstdint>

#include "core/common_api.h"
#include "qln/qln.h"

class CParam : public CCommonAPI {
 public:
  CParam(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParam() override;

  uint16_t GetPropertyCode() const { return m_PropertyCode; }
  QLN_PTP_DATA_TYPE GetDataType() const { return m_DataType; }
  QLN_PTP_PROP_GET_SET GetAccess() const { return m_Access; }

  bool ConvertRGBGainStrToInt(const char* text, int* a, int* b, int* c);
  bool ConvertFocusAreaStrToInt(const char* text, int* a, int* b, int* c);

 protected:
  uint16_t m_PropertyCode;
  QLN_PTP_DATA_TYPE m_DataType;
  QLN_PTP_PROP_GET_SET m_Access;
};

class CParamForSetFunc : public virtual CParam {
 public:
  CParamForSetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForSetFunc() override;
  virtual NsSDK::SDKErr SetFunc_BeforeSetParam() = 0;
  virtual SET_DEVICE_PROP_DATA SetFunc_SendValue() = 0;
  virtual NsSDK::SDKErr SetParamFunc();
  virtual int SetFunc_ReturnValue(NsSDK::SDKErr err);

  bool ConvertRGBGainToStr(int a, int b, int c, unsigned* size, char* out);
};

class CParamForGetFunc : public virtual CParam {
 public:
  CParamForGetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetFunc() override;
  virtual NsSDK::SDKErr GetFunc_BeforeGetParam() = 0;
  virtual void GetFunc_AfterGetParam(NsSDK::SDKErr readResult);
  virtual GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() = 0;
  virtual uint32_t GetFunc_ReceiveSize() = 0;
  virtual NsSDK::SDKErr GetParamFunc();
  virtual int GetFunc_ReturnValue(NsSDK::SDKErr err);

  bool ConvertDateTimeStrToInt(const char* text, long* year, long* month, long* day, long* hour, long* minute,
                               long* second);
};

class CParamForGetCapsFunc : public virtual CParam {
 public:
  CParamForGetCapsFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                       QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetCapsFunc() override;
  virtual NsSDK::SDKErr GetCapsFunc_BeforeGetParam() = 0;
  virtual GET_DEVICE_PROP_DATA GetCapsFunc_ReceiveBuffer() = 0;
  virtual uint32_t* GetCapsFunc_ReceiveSize() = 0;
  virtual NsSDK::SDKErr GetCapsFunc();
  virtual int GetCapsFunc_ReturnValue(NsSDK::SDKErr err);

  static bool QueryMinMaxValue(int count, const int* values, int* minimum, int* maximum);

 protected:
  QLN_PTP_PROP_FORM_FLAG m_Form;
  int32_t m_RangeStep;
};
