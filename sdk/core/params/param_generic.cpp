#include "params/param_generic.h"

#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/sdk_errors.h"
#include "params/data_kind.h"

// ---- setters ----

CParamForSetInt::CParamForSetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                 QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForSetFunc(apiNumber, camera, propertyCode, dataType),
      m_ApiValue(0),
      m_DevValue(0) {}

CParamForSetInt::~CParamForSetInt() = default;

NsSDK::SDKErr CParamForSetInt::SetFunc_BeforeSetParam() {
  const NsSDK::SDKErr err = CheckCameraHandle();
  if (err != 0) return err;
  if (const int kind = params::CheckDataKind(m_DataType, false)) return kind;
  m_DevValue = m_ApiValue;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CParamForSetInt::SetFunc_SendValue() { return static_cast<SET_DEVICE_PROP_DATA>(m_DevValue); }

void CParamForSetInt::SetApiParam(long value) { m_ApiValue = value; }

CParamForSetStr::CParamForSetStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                 QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForSetFunc(apiNumber, camera, propertyCode, dataType),
      m_String(nullptr) {}

CParamForSetStr::~CParamForSetStr() = default;

NsSDK::SDKErr CParamForSetStr::SetFunc_BeforeSetParam() {
  const NsSDK::SDKErr err = CheckCameraHandle();
  if (err != 0) return err;
  if (const int kind = params::CheckDataKind(m_DataType, true)) return kind;
  return m_String == nullptr ? sdkerr::kNullArgument : sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CParamForSetStr::SetFunc_SendValue() { return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_String); }

void CParamForSetStr::SetApiParam(char* text) { m_String = text; }

CCameraParamForSetInt::CCameraParamForSetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                             QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType), CParamForSetInt(apiNumber, camera, propertyCode, dataType) {}

CCameraParamForSetInt::~CCameraParamForSetInt() = default;

// CCameraParamForSetInt::SetParamFunc calls the binary's build (params/param_builds.h).

CCameraParamForSetFunc::CCameraParamForSetFunc(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                               QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForSetFunc(apiNumber, camera, propertyCode, dataType) {}

CCameraParamForSetFunc::~CCameraParamForSetFunc() = default;

NsSDK::SDKErr CCameraParamForSetFunc::SetParamFunc() {
  auto* data = dynamic_cast<CCameraHandleData*>(GetHandleData());
  if (data == nullptr) return sdkerr::kNoHandle;
  const NsSDK::SDKErr err = CParamForSetFunc::SetParamFunc();
  if (err != 0) return err;
  // A change of this property still pending is reported with the value just written.
  data->GetPropertyList().ModifyPropData(m_PropertyCode, static_cast<int32_t>(SetFunc_SendValue()), 0);
  return sdkerr::kOk;
}

// ---- getters ----

CParamForGetInt::CParamForGetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                 QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForGetFunc(apiNumber, camera, propertyCode, dataType),
      m_Destination(nullptr),
      m_Received(0),
      m_ReceiveLocation(nullptr) {}

CParamForGetInt::~CParamForGetInt() = default;

NsSDK::SDKErr CParamForGetInt::GetFunc_BeforeGetParam() {
  const NsSDK::SDKErr err = CheckCameraHandle();
  if (err != 0) return err;
  if (const int kind = params::CheckDataKind(m_DataType, false)) return kind;
  if (m_Destination == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = &m_Received;
  return sdkerr::kOk;
}

// A failed read leaves the caller's variable as it was.
void CParamForGetInt::GetFunc_AfterGetParam(NsSDK::SDKErr readResult) {
  if (readResult == 0 && m_Destination != nullptr) *m_Destination = static_cast<long>(m_Received);
}

GET_DEVICE_PROP_DATA CParamForGetInt::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CParamForGetInt::GetFunc_ReceiveSize() { return 0; }

void CParamForGetInt::GetApiParam(long* destination) { m_Destination = destination; }

CParamForGetStr::CParamForGetStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                 QLN_PTP_DATA_TYPE dataType)
    : CParam(apiNumber, camera, propertyCode, dataType),
      CParamForGetFunc(apiNumber, camera, propertyCode, dataType),
      m_Buffer(nullptr),
      m_BufferSize(0) {}

CParamForGetStr::~CParamForGetStr() = default;

NsSDK::SDKErr CParamForGetStr::GetFunc_BeforeGetParam() {
  const NsSDK::SDKErr err = CheckCameraHandle();
  if (err != 0) return err;
  if (const int kind = params::CheckDataKind(m_DataType, true)) return kind;
  if (m_Buffer == nullptr) return sdkerr::kNullArgument;
  if (m_BufferSize <= 0) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CParamForGetStr::GetFunc_ReceiveValue() { return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_Buffer); }

uint32_t CParamForGetStr::GetFunc_ReceiveSize() { return static_cast<uint32_t>(m_BufferSize); }

// A camera text that fills the whole buffer still ends inside it.
void CParamForGetStr::GetFunc_AfterGetParam(NsSDK::SDKErr readResult) {
  if (readResult == 0 && m_Buffer != nullptr && m_BufferSize > 0) m_Buffer[m_BufferSize - 1] = '\0';
}

void CParamForGetStr::GetApiParam(char* buffer, int size) {
  m_Buffer = buffer;
  m_BufferSize = size;
}
