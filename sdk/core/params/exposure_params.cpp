#include "params/exposure_params.h"

#include "core/convert_model_dependence.h"
#include "core/sdk_errors.h"
#include "params/value_codecs.h"

namespace {

bool EndsWithoutReread(NsSDK::SDKErr err) {
  return err == sdkerr::kOk || err == sdkerr::kTransportUnknown || err == sdkerr::kTimeout;
}

// Device value to API value through the kind-0 rows of an API number; false without a row.
bool ApiFromModelTable(int apiNumber, long device, long* api) {
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(apiNumber, 0, &rows);
  return table != nullptr && CCommonAPI::GetApiValueFromParamConvTable(table, rows, device, api);
}

}  // namespace

// ---- aperture ----

CCameraParamFNumber::CCameraParamFNumber(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CCameraParamForSetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetCapsFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16) {}

CCameraParamFNumber::~CCameraParamFNumber() = default;

NsSDK::SDKErr CCameraParamFNumber::SetFunc_BeforeSetParam() { return sdkerr::kOk; }

SET_DEVICE_PROP_DATA CCameraParamFNumber::SetFunc_SendValue() { return static_cast<SET_DEVICE_PROP_DATA>(m_ApiValue); }

// A refused aperture is followed by one more reading of the aperture description.
int CCameraParamFNumber::SetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (!EndsWithoutReread(err)) {
    SDK_PROPERTY record{};
    DevPropToGetApertureCaps(GetCameraHandle(), &record);
  }
  return CParamForSetFunc::SetFunc_ReturnValue(err);
}

NsSDK::SDKErr CCameraParamFNumber::GetFunc_BeforeGetParam() {
  if (m_Destination == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = &m_Received;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamFNumber::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamFNumber::GetFunc_ReceiveSize() { return 0; }

int CCameraParamFNumber::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err == 0 && m_Destination != nullptr) *m_Destination = m_Received;
  return SdkApiReturnValue(err);
}

NsSDK::SDKErr CCameraParamFNumber::GetCapsFunc_BeforeGetParam() {
  if (m_OpenDestination == nullptr || m_ClosedDestination == nullptr) return sdkerr::kOutOfRange;
  m_CapsReceiveLocation = m_CapsBuffer;
  m_CapsCount = CAPS_CAPACITY;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamFNumber::GetCapsFunc_ReceiveBuffer() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_CapsReceiveLocation);
}

uint32_t* CCameraParamFNumber::GetCapsFunc_ReceiveSize() { return &m_CapsCount; }

// A description of more values than the buffer holds, or one without a minimum and maximum, is
// reported as error 21 rather than as a success with stale destinations.
int CCameraParamFNumber::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  if (m_CapsCount > static_cast<uint32_t>(CAPS_CAPACITY)) return SdkApiReturnValue(sdkerr::kInternal);
  if (m_OpenDestination == nullptr || m_ClosedDestination == nullptr) return SdkApiReturnValue(sdkerr::kOutOfRange);
  *m_OpenDestination = -1;
  *m_ClosedDestination = -1;
  if (m_CapsBuffer[0] == 0 && m_CapsBuffer[1] == 0) return SdkApiReturnValue(0);
  int minimum = 0;
  int maximum = 0;
  if (!QueryMinMaxValue(static_cast<int>(m_CapsCount), m_CapsBuffer, &minimum, &maximum))
    return SdkApiReturnValue(sdkerr::kInternal);
  *m_OpenDestination = minimum;
  *m_ClosedDestination = maximum;
  return SdkApiReturnValue(0);
}

NsSDK::SDKErr CCameraParamFNumber::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                     SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  const auto entry = params::TakeNewest(changes, PROPERTY);
  record->value[0] = entry ? entry->value : 0;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraParamFNumber::DevPropToGetApertureCaps(ZSDK_CameraHandle camera, SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  record->apiCode = CAPS_API;
  long open = 0;
  long closed = 0;
  CCameraParamFNumber caps(CAPS_API, camera);
  caps.m_OpenDestination = &open;
  caps.m_ClosedDestination = &closed;
  NsSDK::SDKErr err = caps.InitializeCommonAPI(nullptr);
  if (err == 0) err = caps.GetCapsFunc();
  if (err != 0) return err;
  caps.GetCapsFunc_ReturnValue(0);
  record->value[0] = open;
  record->value[1] = closed;
  return sdkerr::kOk;
}

// ---- shutter speed ----

CCameraParamExposureTime::CCameraParamExposureTime(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT32),
      CCameraParamForSetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT32),
      CParamForGetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT32) {}

CCameraParamExposureTime::~CCameraParamExposureTime() = default;

NsSDK::SDKErr CCameraParamExposureTime::SetFunc_BeforeSetParam() {
  m_DevValue = m_ExtensionBit == 1 ? static_cast<long>(BULB) : m_ShutterSpeed;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamExposureTime::SetFunc_SendValue() {
  return static_cast<SET_DEVICE_PROP_DATA>(m_DevValue);
}

NsSDK::SDKErr CCameraParamExposureTime::GetFunc_BeforeGetParam() {
  if (m_SpeedDestination == nullptr || m_ExtensionDestination == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = &m_Received;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamExposureTime::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamExposureTime::GetFunc_ReceiveSize() { return 0; }

int CCameraParamExposureTime::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err == 0 && m_SpeedDestination != nullptr && m_ExtensionDestination != nullptr) {
    *m_SpeedDestination = m_Received;
    *m_ExtensionDestination = static_cast<uint32_t>(m_Received) == BULB ? 1 : 0;
  }
  return SdkApiReturnValue(err);
}

NsSDK::SDKErr CCameraParamExposureTime::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                          SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  const auto entry = params::TakeNewest(changes, PROPERTY);
  record->value[0] = entry ? entry->value : 0;
  record->value[1] = 0;
  return sdkerr::kOk;
}

// ---- exposure compensation ----

CCameraParamExposureBias::CCameraParamExposureBias(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode)
    : CParam(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_INT16),
      CParamForSetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_INT16),
      CParamForGetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_INT16) {}

CCameraParamExposureBias::~CCameraParamExposureBias() = default;

NsSDK::SDKErr CCameraParamExposureBias::SetFunc_BeforeSetParam() {
  if (m_ApiValue < -params::kExposureBiasLimit || m_ApiValue > params::kExposureBiasLimit) return sdkerr::kOutOfRange;
  m_DevValue = params::ExposureBiasToDevice(m_ApiValue);
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamExposureBias::SetFunc_SendValue() {
  return static_cast<SET_DEVICE_PROP_DATA>(static_cast<long>(m_DevValue));
}

NsSDK::SDKErr CCameraParamExposureBias::GetFunc_BeforeGetParam() {
  if (m_Destination == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = &m_Received;
  return sdkerr::kOk;
}

uint32_t CCameraParamExposureBias::GetFunc_ReceiveSize() { return 0; }

GET_DEVICE_PROP_DATA CCameraParamExposureBias::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

int CCameraParamExposureBias::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return CParamForGetFunc::GetFunc_ReturnValue(err);
  long thirds = 0;
  const int converted = params::ExposureBiasFromDevice(m_Received, &thirds);
  if (converted != 0) return CParamForGetFunc::GetFunc_ReturnValue(static_cast<NsSDK::SDKErr>(converted));
  if (m_Destination != nullptr) *m_Destination = thirds;
  return CParamForGetFunc::GetFunc_ReturnValue(0);
}

NsSDK::SDKErr CCameraParamExposureBias::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                          SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  const auto entry = params::TakeNewest(changes, 0x5010);
  long thirds = 0;
  const int converted = params::ExposureBiasFromDevice(entry ? entry->value : 65535, &thirds);
  if (converted != 0) return static_cast<NsSDK::SDKErr>(converted);
  record->value[0] = thirds;
  return sdkerr::kOk;
}

// ---- metering ----

CCameraParamExposureMeteringMode::CCameraParamExposureMeteringMode(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CCameraParamForSetInt(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetInt(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16) {}

CCameraParamExposureMeteringMode::~CCameraParamExposureMeteringMode() = default;

// ---- dynamic range ----

CCameraParamDrangeMode::CCameraParamDrangeMode(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CCameraParamForSetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16) {}

CCameraParamDrangeMode::~CCameraParamDrangeMode() = default;

NsSDK::SDKErr CCameraParamDrangeMode::SetFunc_BeforeSetParam() {
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(GetApiNumber(), 0, &rows);
  int device = 0;
  if (table == nullptr || m_ApiValue != static_cast<int>(m_ApiValue) ||
      !GetDevValueFromParamConvTable(table, rows, static_cast<int>(m_ApiValue), device))
    return sdkerr::kOutOfRange;
  m_DevValue = device;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamDrangeMode::SetFunc_SendValue() {
  return static_cast<SET_DEVICE_PROP_DATA>(static_cast<long>(m_DevValue));
}

int CCameraParamDrangeMode::SetFunc_ReturnValue(NsSDK::SDKErr err) { return CParamForSetFunc::SetFunc_ReturnValue(err); }

NsSDK::SDKErr CCameraParamDrangeMode::GetFunc_BeforeGetParam() {
  if (m_Destination == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = &m_Received;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamDrangeMode::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamDrangeMode::GetFunc_ReceiveSize() { return 0; }

int CCameraParamDrangeMode::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  long api = 0;
  if (!ApiFromModelTable(GetApiNumber(), m_Received, &api)) return SdkApiReturnValue(sdkerr::kInternal);
  if (m_Destination != nullptr) *m_Destination = api;
  return SdkApiReturnValue(0);
}

NsSDK::SDKErr CCameraParamDrangeMode::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                        SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  const auto entry = params::TakeNewest(changes, PROPERTY);
  long api = 0;
  if (!ApiFromModelTable(GET_API, entry ? entry->value : 0, &api)) return sdkerr::kInternal;
  record->value[0] = api;
  return sdkerr::kOk;
}
