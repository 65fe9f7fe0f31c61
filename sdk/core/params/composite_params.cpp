#include "params/composite_params.h"

#include <cstdio>
#include <cstring>

#include "core/camera_handle_data.h"
#include "core/sdk_errors.h"
#include "params/value_codecs.h"

namespace {

template <size_t N>
GET_DEVICE_PROP_DATA Location(char (&text)[N], char*& location) {
  std::memset(text, 0, N);
  location = text;
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(location);
}

// A camera text that fills its receive size still ends inside the buffer.
void Terminate(char* text, size_t capacity, uint32_t received) {
  text[std::min<size_t>(received, capacity) - 1] = '\0';
}

}  // namespace

// ---- white-balance gains ----

CCameraParamRGBGain::CCameraParamRGBGain(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                         QLN_PTP_DATA_TYPE type)
    : CParam(apiNumber, camera, propertyCode, type),
      CParamForSetFunc(apiNumber, camera, propertyCode, type),
      CParamForGetFunc(apiNumber, camera, propertyCode, type) {}

CCameraParamRGBGain::~CCameraParamRGBGain() = default;

NsSDK::SDKErr CCameraParamRGBGain::SetFunc_BeforeSetParam() {
  std::memset(m_Text, 0, sizeof m_Text);
  m_TextSize = TEXT_SIZE;
  if (!ConvertRGBGainToStr(static_cast<int>(m_Red), static_cast<int>(GREEN), static_cast<int>(m_Blue), &m_TextSize,
                           m_Text))
    return sdkerr::kOutOfRange;
  m_SendLocation = m_Text;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamRGBGain::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

NsSDK::SDKErr CCameraParamRGBGain::GetFunc_BeforeGetParam() {
  if (m_RedDestination == nullptr || m_BlueDestination == nullptr) return sdkerr::kNullArgument;
  m_TextSize = TEXT_SIZE;
  Location(m_Text, m_ReceiveLocation);
  return sdkerr::kOk;
}

uint32_t CCameraParamRGBGain::GetFunc_ReceiveSize() { return m_TextSize; }

GET_DEVICE_PROP_DATA CCameraParamRGBGain::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

// Red and blue reach the caller as read, also when they are then refused.
int CCameraParamRGBGain::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return CParamForGetFunc::GetFunc_ReturnValue(err);
  if (m_RedDestination == nullptr || m_BlueDestination == nullptr)
    return CParamForGetFunc::GetFunc_ReturnValue(sdkerr::kNullArgument);
  Terminate(m_Text, sizeof m_Text, TEXT_SIZE);
  int red = static_cast<int>(*m_RedDestination);
  int green = static_cast<int>(GREEN);
  int blue = static_cast<int>(*m_BlueDestination);
  const bool parsed = ConvertRGBGainStrToInt(m_Text, &red, &green, &blue);
  *m_RedDestination = red;
  *m_BlueDestination = blue;
  if (!parsed || red < GAIN_MIN || red > GAIN_MAX || blue < GAIN_MIN || blue > GAIN_MAX)
    return CParamForGetFunc::GetFunc_ReturnValue(sdkerr::kInternal);
  return CParamForGetFunc::GetFunc_ReturnValue(0);
}

void CCameraParamRGBGain::SetApiParam(long red, long blue) {
  m_Red = red;
  m_Blue = blue;
}

void CCameraParamRGBGain::GetApiParam(long* red, long* blue) {
  m_RedDestination = red;
  m_BlueDestination = blue;
}

// ---- AF area ----

CCameraParamAFArea::CCameraParamAFArea(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode)
    : CParam(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      CParamForSetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      CParamForGetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING) {}

CCameraParamAFArea::~CCameraParamAFArea() = default;

NsSDK::SDKErr CCameraParamAFArea::SetFunc_BeforeSetParam() {
  if (m_Area == nullptr) return sdkerr::kOutOfRange;
  std::memset(m_Text, 0, sizeof m_Text);
  std::snprintf(m_Text, sizeof m_Text, "%d,%d,%d", static_cast<int>(m_Area->value[0]),
                static_cast<int>(m_Area->value[1]), static_cast<int>(m_Area->value[2]));
  m_SendLocation = m_Text;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamAFArea::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

NsSDK::SDKErr CCameraParamAFArea::GetFunc_BeforeGetParam() {
  if (m_AreaDestination == nullptr) return sdkerr::kNullArgument;
  m_AreaDestination->value[0] = m_AreaDestination->value[1] = m_AreaDestination->value[2] = 0;
  m_TextSize = sizeof m_Text;
  Location(m_Text, m_ReceiveLocation);
  return sdkerr::kOk;
}

uint32_t CCameraParamAFArea::GetFunc_ReceiveSize() { return m_TextSize; }

GET_DEVICE_PROP_DATA CCameraParamAFArea::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

int CCameraParamAFArea::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return CParamForGetFunc::GetFunc_ReturnValue(err);
  if (m_AreaDestination == nullptr) return CParamForGetFunc::GetFunc_ReturnValue(sdkerr::kNullArgument);
  Terminate(m_Text, sizeof m_Text, m_TextSize);
  int a = 0, b = 0, c = 0;
  const bool parsed = ConvertFocusAreaStrToInt(m_Text, &a, &b, &c);
  m_AreaDestination->value[0] = a;
  m_AreaDestination->value[1] = b;
  m_AreaDestination->value[2] = c;
  return CParamForGetFunc::GetFunc_ReturnValue(parsed ? sdkerr::kOk : sdkerr::kOutOfRange);
}

// ---- tilt-shift lens ----

CCameraParamTiltShiftLensInfo::CCameraParamTiltShiftLensInfo(int apiNumber, ZSDK_CameraHandle camera,
                                                             uint16_t propertyCode, QLN_PTP_DATA_TYPE type)
    : CParam(apiNumber, camera, propertyCode, type), CParamForGetFunc(apiNumber, camera, propertyCode, type) {}

CCameraParamTiltShiftLensInfo::~CCameraParamTiltShiftLensInfo() = default;

NsSDK::SDKErr CCameraParamTiltShiftLensInfo::GetFunc_BeforeGetParam() {
  if (m_Tilt == nullptr || m_Shift == nullptr || m_Rotation == nullptr) return sdkerr::kNullArgument;
  m_TextSize = sizeof m_Text;
  Location(m_Text, m_ReceiveLocation);
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamTiltShiftLensInfo::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamTiltShiftLensInfo::GetFunc_ReceiveSize() { return m_TextSize; }

int CCameraParamTiltShiftLensInfo::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return CParamForGetFunc::GetFunc_ReturnValue(err);
  if (m_Tilt == nullptr || m_Shift == nullptr || m_Rotation == nullptr)
    return CParamForGetFunc::GetFunc_ReturnValue(sdkerr::kNullArgument);
  Terminate(m_Text, sizeof m_Text, m_TextSize);
  *m_Tilt = params::TiltShiftField(m_Text, 0);
  *m_Shift = params::TiltShiftField(m_Text, 1);
  *m_Rotation = params::TiltShiftField(m_Text, 2);
  return CParamForGetFunc::GetFunc_ReturnValue(0);
}

void CCameraParamTiltShiftLensInfo::GetApiParam(long* tilt, long* shift, long* rotation) {
  m_Tilt = tilt;
  m_Shift = shift;
  m_Rotation = rotation;
}

// ---- camera clock ----

CCameraParamDateTime::CCameraParamDateTime(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING),
      CParamForSetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING),
      CParamForGetFunc(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING) {}

CCameraParamDateTime::~CCameraParamDateTime() = default;

NsSDK::SDKErr CCameraParamDateTime::SetFunc_BeforeSetParam() {
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  std::memset(m_Text, 0, sizeof m_Text);
  if (!params::FormatDateTime({m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Second}, m_Text, sizeof m_Text))
    return sdkerr::kOutOfRange;
  m_SendLocation = m_Text;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamDateTime::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

NsSDK::SDKErr CCameraParamDateTime::GetFunc_BeforeGetParam() {
  if (!m_YearDestination || !m_MonthDestination || !m_DayDestination || !m_HourDestination || !m_MinuteDestination ||
      !m_SecondDestination)
    return sdkerr::kNullArgument;
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  Location(m_Text, m_ReceiveLocation);
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamDateTime::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamDateTime::GetFunc_ReceiveSize() { return RECEIVE_SIZE; }

int CCameraParamDateTime::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return CParamForGetFunc::GetFunc_ReturnValue(err);
  Terminate(m_Text, sizeof m_Text, RECEIVE_SIZE);
  const bool split = ConvertDateTimeStrToInt(m_Text, m_YearDestination, m_MonthDestination, m_DayDestination,
                                             m_HourDestination, m_MinuteDestination, m_SecondDestination);
  return CParamForGetFunc::GetFunc_ReturnValue(split ? sdkerr::kOk : sdkerr::kInvalidOperation);
}

NsSDK::SDKErr CCameraParamDateTime::DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                                      SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  if (CCameraHandleData::GetCameraHandleData(camera) == nullptr) return sdkerr::kNoHandle;
  params::TakeNewest(changes, PROPERTY);
  long v[6] = {};
  CCameraParamDateTime get(GET_API, camera);
  get.m_YearDestination = &v[0];
  get.m_MonthDestination = &v[1];
  get.m_DayDestination = &v[2];
  get.m_HourDestination = &v[3];
  get.m_MinuteDestination = &v[4];
  get.m_SecondDestination = &v[5];
  NsSDK::SDKErr err = get.InitializeCommonAPI(nullptr);
  if (err == 0) err = get.GetParamFunc();
  if (err != 0) return err;
  get.GetFunc_ReturnValue(0);
  for (int i = 0; i < 6; ++i) record->value[i] = v[i];
  return sdkerr::kOk;
}
