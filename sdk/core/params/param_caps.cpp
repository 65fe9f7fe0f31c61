#include "params/param_caps.h"

#include <cstring>

#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "params/data_kind.h"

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
  int err = params::CheckCapsRequest(m_Values, m_Count);
  if (err == 0) err = params::CheckDataKind(m_DataType, false);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_ReceiveLocation = m_ReceiveBuffer;
  m_ReceivedCount = params::kCapsIntCapacity;
  m_Received = false;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CParamForGetCapsInt::GetCapsFunc_ReceiveBuffer() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t* CParamForGetCapsInt::GetCapsFunc_ReceiveSize() { return &m_ReceivedCount; }

void CParamForGetCapsInt::GetApiCapsBuffer(long* values, long* count) {
  m_Values = values;
  m_Count = count;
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

size_t CParamForGetCapsStr::BufferSize() { return static_cast<size_t>(TextCapacity()) * params::kCapsStrEntrySize; }

NsSDK::SDKErr CParamForGetCapsStr::GetCapsFunc_BeforeGetParam() {
  int err = params::CheckCapsRequest(m_Values, m_Count);
  // The older families' stricter rule: an array with room for no text is refused as well.
  if (err == 0 && m_Values != nullptr && *m_Count == 0 &&
      core::Family().older.textCaps == core::TextCapsRule::CopiedAndStrict)
    err = 4;
  if (err == 0) err = params::CheckDataKind(m_DataType, true);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_OwnedBuffer.reset();
  if (TakesFlatBuffer(GetApiNumber()) && m_Values != nullptr) {
    if (m_Values[0] == nullptr) return sdkerr::kNullArgument;
    m_ReceiveLocation = m_Values[0];
  } else {
    m_OwnedBuffer = std::make_unique<char[]>(BufferSize());
    m_ReceiveLocation = m_OwnedBuffer.get();
  }
  std::memset(m_ReceiveLocation, 0, BufferSize());
  m_ReceivedCount = static_cast<uint32_t>(TextCapacity());
  return sdkerr::kOk;
}

int CParamForGetCapsStr::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  int result = static_cast<int>(err);
  if (err == 0) {
    if (m_ReceivedCount > static_cast<uint32_t>(TextCapacity())) {
      result = 22;
    } else if (m_Count == nullptr) {
      result = 3;
    } else if (m_Values == nullptr || !m_OwnedBuffer) {
      *m_Count = static_cast<long>(m_ReceivedCount);  // a count query, or texts already in the caller's block
    } else {
      result = params::CopyStrCaps(m_OwnedBuffer.get(), static_cast<int32_t>(m_ReceivedCount), m_Values, m_Count,
                                   TextCapacity());
    }
  }
  m_OwnedBuffer.reset();
  m_ReceiveLocation = nullptr;
  return SdkApiReturnValue(static_cast<NsSDK::SDKErr>(result));
}

GET_DEVICE_PROP_DATA CParamForGetCapsStr::GetCapsFunc_ReceiveBuffer() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t* CParamForGetCapsStr::GetCapsFunc_ReceiveSize() { return &m_ReceivedCount; }

void CParamForGetCapsStr::GetApiCapsBuffer(char** values, long* count) {
  m_Values = values;
  m_Count = count;
}
