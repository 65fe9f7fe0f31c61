#include "params/param_caps.h"

#include <algorithm>
#include <cstring>

#include "core/convert_model_dependence.h"

// ---- integer descriptions ----

CParamForGetCapsInt::CParamForGetCapsInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                         QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForGetCapsFunc(apiNumber, camera, propertyCode, dataType),
      m_Values(nullptr),
      m_Count(nullptr),
      m_ReceiveLocation(nullptr),
      m_ReceiveBuffer{},
      m_ReceivedCount(0),
      m_Received(false) {}

CParamForGetCapsInt::~CParamForGetCapsInt() = default;

NsSDK::SDKErr CParamForGetCapsInt::GetCapsFunc_BeforeGetParam() {
  const int err = params::CheckCapsRequest(m_Values, m_Count);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_ReceiveLocation = m_ReceiveBuffer;
  m_ReceivedCount = params::kCapsIntCapacity;
  m_Received = false;
  return 0;
}

GET_DEVICE_PROP_DATA CParamForGetCapsInt::GetCapsFunc_ReceiveBuffer() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t* CParamForGetCapsInt::GetCapsFunc_ReceiveSize() { return &m_ReceivedCount; }

int CParamForGetCapsInt::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  if (m_ReceivedCount > static_cast<uint32_t>(params::kCapsIntCapacity)) return SdkApiReturnValue(22);
  m_Received = true;
  const int copy = params::CopyIntCaps(m_ReceiveBuffer, static_cast<int32_t>(m_ReceivedCount), m_Values, m_Count);
  return SdkApiReturnValue(static_cast<NsSDK::SDKErr>(copy));
}

void CParamForGetCapsInt::GetApiCapsBuffer(long* values, long* count) {
  m_Values = values;
  m_Count = count;
}

namespace {

// Device value to API value through the kind-0 table of the API number, unchanged without one.
bool ToApiValue(const CCommonAPI::PARAM_CONV* table, int rows, long device, long* api) {
  if (table == nullptr) {
    *api = device;
    return true;
  }
  return CCommonAPI::GetApiValueFromParamConvTable(table, rows, device, api);
}

bool IsLowByteMaximum(int api) { return api == 0x2272 || api == 0x2274 || api == 0x36D2 || api == 0x36D4; }

}  // namespace

int CParamForGetCapsInt::ConvertToEnum(long* count, long* values) {
  if (count == nullptr) {
    SdkApiReturnValue(3);
    return 0;
  }
  if (!m_Received) {
    *count = 0;
    SdkApiReturnValue(2);
    return 0;
  }
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(GetApiNumber(), 0, &rows);

  if (m_Form == QLN_PTP_FORM_ENUM) {
    const long available = static_cast<long>(m_ReceivedCount);
    if (values == nullptr) {
      *count = available;
      return 2;
    }
    if (*count < 0) *count = 0;
    std::fill_n(values, *count, 0L);
    *count = std::min(*count, available);
    for (long i = 0; i < *count; ++i) {
      if (!ToApiValue(table, rows, m_ReceiveBuffer[i], &values[i])) {
        SdkApiReturnValue(5);
        return 0;
      }
    }
    return 2;
  }
  if (m_Form == QLN_PTP_FORM_RANGE) {
    const int32_t minimum = m_ReceiveBuffer[0];
    int32_t maximum = m_ReceiveBuffer[1];
    if (IsLowByteMaximum(GetApiNumber())) maximum = static_cast<int32_t>(static_cast<uint32_t>(maximum) & 0xFF);
    const long number = params::RangeValueCount(minimum, maximum, m_RangeStep);
    if (values == nullptr) {
      *count = number;
      return 1;
    }
    if (*count < 0) *count = 0;
    std::fill_n(values, *count, 0L);
    *count = std::min(*count, number);
    for (long i = 0; i < *count; ++i) {
      const long device = static_cast<long>(minimum) + i * static_cast<long>(m_RangeStep);
      if (!ToApiValue(table, rows, device, &values[i])) {
        SdkApiReturnValue(5);
        return 0;
      }
    }
    return 1;
  }
  *count = 0;
  SdkApiReturnValue(5);
  return 0;
}

// ---- string descriptions ----

CParamForGetCapsStr::CParamForGetCapsStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                         QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForGetCapsFunc(apiNumber, camera, propertyCode, dataType),
      m_Values(nullptr),
      m_Count(nullptr),
      m_ReceiveLocation(nullptr),
      m_ReceivedCount(0) {}

CParamForGetCapsStr::~CParamForGetCapsStr() = default;

bool CParamForGetCapsStr::TakesFlatBuffer(int apiNumber) {
  switch (apiNumber) {
    case 0x2180:  // SDK_CapImageSize
    case 0x2235:  // SDK_CapFocusArea
    case 0x2243:  // SDK_CapFocusLimiterPos
    case 0x2248:  // SDK_CapAFCCustom
    case 0x362B:  // SDK_CapMovieAFCCustom
    case 0x2287:  // SDK_CapAFZoneCustom
      return true;
    default:
      return false;
  }
}

NsSDK::SDKErr CParamForGetCapsStr::GetCapsFunc_BeforeGetParam() {
  const int err = params::CheckCapsRequest(m_Values, m_Count);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_OwnedBuffer.reset();
  if (TakesFlatBuffer(GetApiNumber()) && m_Values != nullptr) {
    if (m_Values[0] == nullptr) return 3;
    m_ReceiveLocation = m_Values[0];
  } else {
    m_OwnedBuffer = std::make_unique<char[]>(params::kCapsStrBufferSize);
    m_ReceiveLocation = m_OwnedBuffer.get();
  }
  std::memset(m_ReceiveLocation, 0, params::kCapsStrBufferSize);
  m_ReceivedCount = params::kCapsStrCapacity;
  return 0;
}

GET_DEVICE_PROP_DATA CParamForGetCapsStr::GetCapsFunc_ReceiveBuffer() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t* CParamForGetCapsStr::GetCapsFunc_ReceiveSize() { return &m_ReceivedCount; }

int CParamForGetCapsStr::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  int result = static_cast<int>(err);
  if (err == 0) {
    if (m_ReceivedCount > static_cast<uint32_t>(params::kCapsStrCapacity)) {
      result = 22;
    } else if (m_Count == nullptr) {
      result = 3;
    } else if (m_Values == nullptr || !m_OwnedBuffer) {
      *m_Count = static_cast<long>(m_ReceivedCount);  // a count query, or texts already in the caller's block
    } else {
      result = params::CopyStrCaps(m_OwnedBuffer.get(), static_cast<int32_t>(m_ReceivedCount), m_Values, m_Count);
    }
  }
  m_OwnedBuffer.reset();
  m_ReceiveLocation = nullptr;
  return SdkApiReturnValue(static_cast<NsSDK::SDKErr>(result));
}

void CParamForGetCapsStr::GetApiCapsBuffer(char** values, long* count) {
  m_Values = values;
  m_Count = count;
}
