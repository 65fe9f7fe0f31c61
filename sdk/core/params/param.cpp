#include "params/param.h"

#include <algorithm>
#include <vector>

#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "params/value_codecs.h"

CParam::CParam(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType)
    : CCommonAPI(apiNumber, camera), m_PropertyCode(propertyCode), m_DataType(dataType),
      m_Access(QLN_PTP_PROP_GET_SET_RW) {}

CParam::~CParam() = default;

bool CParam::ConvertRGBGainStrToInt(const char* text, int* a, int* b, int* c) {
  if (a == nullptr || b == nullptr || c == nullptr) return false;
  return params::ParseRGBGain(text, a, b, c);
}

bool CParam::ConvertFocusAreaStrToInt(const char* text, int* a, int* b, int* c) {
  if (a == nullptr || b == nullptr || c == nullptr) return false;
  return params::ParseFocusArea(text, a, b, c);
}

// ---- set template ----

CParamForSetFunc::CParamForSetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                   QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType) {}

CParamForSetFunc::~CParamForSetFunc() = default;

NsSDK::SDKErr CParamForSetFunc::SetParamFunc() {
  try {
    NsSDK::SDKErr err = CheckCameraHandle();
    if (err != 0) return err;
    err = SetFunc_BeforeSetParam();
    if (err != 0) return err;
    CSDKAPI* sdk = CSDKAPI::GetInstance(GetCameraHandle(), true);
    if (sdk == nullptr) return sdkerr::kInternal;
    return sdk->GetPTPCommand().SetDeviceProperty(GetSessionHandle(), m_PropertyCode, m_DataType,
                                                  SetFunc_SendValue(), GetCmdTimeout());
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

int CParamForSetFunc::SetFunc_ReturnValue(NsSDK::SDKErr err) { return SdkApiReturnValue(err); }

bool CParamForSetFunc::ConvertRGBGainToStr(int a, int b, int c, unsigned* size, char* out) {
  return params::FormatRGBGain(a, b, c, size, out);
}

// ---- get template ----

CParamForGetFunc::CParamForGetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                   QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType) {}

CParamForGetFunc::~CParamForGetFunc() = default;

void CParamForGetFunc::GetFunc_AfterGetParam(NsSDK::SDKErr) {}

NsSDK::SDKErr CParamForGetFunc::GetParamFunc() {
  try {
    NsSDK::SDKErr err = CheckCameraHandle();
    if (err != 0) return err;
    err = GetFunc_BeforeGetParam();
    if (err != 0) return err;
    CSDKAPI* sdk = CSDKAPI::GetInstance(GetCameraHandle(), true);
    if (sdk == nullptr) return sdkerr::kInternal;
    err = sdk->GetPTPCommand().GetDeviceProperty(GetSessionHandle(), m_PropertyCode, m_DataType,
                                                 GetFunc_ReceiveValue(), GetFunc_ReceiveSize(), GetCmdTimeout());
    GetFunc_AfterGetParam(err);
    return err;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

int CParamForGetFunc::GetFunc_ReturnValue(NsSDK::SDKErr err) { return SdkApiReturnValue(err); }

bool CParamForGetFunc::ConvertDateTimeStrToInt(const char* text, long* year, long* month, long* day, long* hour,
                                               long* minute, long* second) {
  if (!year || !month || !day || !hour || !minute || !second || GetPlatformDependent() == nullptr) return false;
  params::DateTime t{};
  if (!params::ParseDateTime(text, &t)) return false;
  *year = t.year;
  *month = t.month;
  *day = t.day;
  *hour = t.hour;
  *minute = t.minute;
  *second = t.second;
  return true;
}

// ---- capability template ----

CParamForGetCapsFunc::CParamForGetCapsFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                           QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType), m_Form(QLN_PTP_FORM_NONE), m_RangeStep(0) {}

CParamForGetCapsFunc::~CParamForGetCapsFunc() = default;

NsSDK::SDKErr CParamForGetCapsFunc::GetCapsFunc() {
  try {
    NsSDK::SDKErr err = CheckCameraHandle();
    if (err != 0) return err;
    err = GetCapsFunc_BeforeGetParam();
    if (err != 0) return err;
    CSDKAPI* sdk = CSDKAPI::GetInstance(GetCameraHandle(), true);
    if (sdk == nullptr) return sdkerr::kInternal;
    QLN_PTP_DATA_TYPE type = m_DataType;
    QLN_PTP_PROP_GET_SET access = QLN_PTP_PROP_GET_SET_RW;
    // A string range carries its step as text, which this object has no room for.
    void* step = m_DataType == QLN_PTP_DATA_TYPE_STRING ? nullptr : &m_RangeStep;
    err = sdk->GetPTPCommand().GetDevicePropertyDesc(GetSessionHandle(), m_PropertyCode, type, access,
                                                     GetCapsFunc_ReceiveBuffer(), GetCapsFunc_ReceiveSize(), &m_Form,
                                                     step, GetCmdTimeout());
    m_DataType = type;
    m_Access = access;
    return err;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

int CParamForGetCapsFunc::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) { return SdkApiReturnValue(err); }

bool CParamForGetCapsFunc::QueryMinMaxValue(int count, const int* values, int* minimum, int* maximum) {
  if (count < 1 || values == nullptr || minimum == nullptr || maximum == nullptr) return false;
  try {
    std::vector<int> sorted(values, values + count);
    std::sort(sorted.begin(), sorted.end());
    *minimum = sorted.front();
    *maximum = sorted.back();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
