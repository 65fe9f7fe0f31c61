/*
 * Adapts the generic integer setter, getter and capability query to settings whose interface value
 * may differ from the camera's. The converting classes override steps around the base operation:
 * pointers and ranges are checked before it, values are translated after it. Caller pointers are
 * stored when a parameter is set up and written when the operation runs, so they must stay valid
 * until then. The static DevPropToApiParam functions apply matching rules to a single property
 * record.
 */
#include "common/setting_params.h"

#include <algorithm>

#include "core/sdk_errors.h"
#include "common/setting_rules.h"

namespace front {

namespace {
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;
constexpr QLN_PTP_DATA_TYPE U32 = QLN_PTP_DATA_TYPE_UINT32;
constexpr QLN_PTP_DATA_TYPE I16 = QLN_PTP_DATA_TYPE_INT16;
}  // namespace

// CParam is a virtual base shared by the three parts, so the most derived class constructs it.
// That is why each constructor here names CParam itself, with the same arguments it gives the
// other bases.
CCameraParamStandard::CCameraParamStandard(int api, ZSDK_CameraHandle camera, uint16_t code, QLN_PTP_DATA_TYPE type)
    : CParam(api, camera, code, type),
      CCameraParamForSetInt(api, camera, code, type),
      CParamForGetInt(api, camera, code, type),
      CParamForGetCapsInt(api, camera, code, type) {}
CCameraParamStandard::~CCameraParamStandard() = default;

CCameraParamPriority::CCameraParamPriority(int api, ZSDK_CameraHandle camera)
    : CParam(api, camera, PROPERTY, U16), CCameraParamStandard(api, camera, PROPERTY, U16) {}

CCameraParamFNumber::CCameraParamFNumber(int api, ZSDK_CameraHandle camera)
    : CParam(api, camera, PROPERTY, U16), CCameraParamForSetInt(api, camera, PROPERTY, U16),
      CParamForGetInt(api, camera, PROPERTY, U16) {}
CCameraParamFNumber::~CCameraParamFNumber() = default;

NsSDK::SDKErr CCameraParamFNumber::DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record) {
  record->values[0] = value;
  return sdkerr::kOk;
}

CCameraParamDrangeMode::CCameraParamDrangeMode(int api, ZSDK_CameraHandle camera)
    : CParam(api, camera, PROPERTY, U16), CCameraParamForSetInt(api, camera, PROPERTY, U16),
      CParamForGetInt(api, camera, PROPERTY, U16) {}
CCameraParamDrangeMode::~CCameraParamDrangeMode() = default;

// ---- shutter speed ----

CCameraParamExposureTime::CCameraParamExposureTime(int api, ZSDK_CameraHandle camera)
    : CParam(api, camera, PROPERTY, U32), CCameraParamStandard(api, camera, PROPERTY, U32) {}
CCameraParamExposureTime::~CCameraParamExposureTime() = default;

// Only an extension bit of exactly 1 selects bulb; with any other value the speed is passed on as
// given.
void CCameraParamExposureTime::SetShutterSpeed(long shutterSpeed, long extensionBit) {
  // Bulb whatever the speed says; the low 32 bits of -1 are the camera's marker.
  SetApiParam(extensionBit == 1 ? settings::kShutterBulb : shutterSpeed);
}

// Only stores the two pointers; GetFunc_BeforeGetParam rejects null ones before anything is
// written through them.
void CCameraParamExposureTime::GetShutterSpeed(long* shutterSpeed, long* extensionBit) {
  GetApiParam(shutterSpeed);
  m_pExtensionBit = extensionBit;
}

NsSDK::SDKErr CCameraParamExposureTime::GetFunc_BeforeGetParam() {
  if (m_Destination == nullptr || m_pExtensionBit == nullptr) return sdkerr::kNullArgument;
  *m_Destination = 0;
  *m_pExtensionBit = 0;
  return CParamForGetInt::GetFunc_BeforeGetParam();
}

// The base step runs first because the comparison reads *m_Destination. After a failed read the
// bit keeps the 0 it was given beforehand.
void CCameraParamExposureTime::GetFunc_AfterGetParam(NsSDK::SDKErr readResult) {
  CParamForGetInt::GetFunc_AfterGetParam(readResult);
  if (readResult == 0) *m_pExtensionBit = *m_Destination == settings::kShutterBulb ? 1 : 0;
}

int CCameraParamExposureTime::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  const int result = CParamForGetCapsInt::GetCapsFunc_ReturnValue(err);
  if (m_pBulbCapable != nullptr) {
    // Bulb is looked up in the delivered list, so a query for the count alone, or a failed one,
    // reports 0.
    const bool delivered = result == 0 && m_Values != nullptr && m_Count != nullptr;
    *m_pBulbCapable =
        delivered && std::find(m_Values, m_Values + *m_Count, long{settings::kShutterBulb}) != m_Values + *m_Count;
  }
  return result;
}

NsSDK::SDKErr CCameraParamExposureTime::DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record) {
  record->values[0] = value;
  // Same rule as the getter: -1 gives the pair -1 and 1, any other speed has 0 in the second
  // value.
  record->values[1] = value == settings::kShutterBulb ? 1 : 0;
  return sdkerr::kOk;
}

// ---- exposure bias ----

CCameraParamExposureBias::CCameraParamExposureBias(int api, ZSDK_CameraHandle camera, uint16_t code)
    : CParam(api, camera, code, I16), CCameraParamStandard(api, camera, code, I16) {}
CCameraParamExposureBias::~CCameraParamExposureBias() = default;

NsSDK::SDKErr CCameraParamExposureBias::SetFunc_BeforeSetParam() {
  const NsSDK::SDKErr err = CParamForSetInt::SetFunc_BeforeSetParam();
  if (err != 0) return err;
  // The base step comes first, then its device value is replaced by hundredths: -2 thirds become
  // -67 and the limit of 150 becomes 5000.
  const auto hundredths = settings::BiasToCamera(m_ApiValue);
  if (!hundredths) return sdkerr::kOutOfRange;
  m_DevValue = *hundredths;
  return sdkerr::kOk;
}

// The base getter is pointed at m_Raw, so the caller never sees unconverted hundredths. A null
// destination is handed on as null rather than hidden behind m_Raw.
void CCameraParamExposureBias::GetApiParam(long* destination) {
  m_pCaller = destination;
  CParamForGetInt::GetApiParam(destination ? &m_Raw : nullptr);
}

NsSDK::SDKErr CCameraParamExposureBias::GetParamFunc() {
  const NsSDK::SDKErr err = CParamForGetInt::GetParamFunc();
  if (err != 0) return err;
  long thirds = 0;
  // -67 becomes -2. A half stop shares the value of the third below it: 133 and 150 both become 4.
  // On a fault the caller's variable is left alone.
  if (settings::BiasFromCamera(static_cast<int32_t>(m_Raw), &thirds) != settings::BiasFault::None)
    return sdkerr::kUnsupportedValue;
  *m_pCaller = thirds;
  return sdkerr::kOk;
}

int CCameraParamExposureBias::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  // The bound keeps the loop inside kCapsIntCapacity; a larger count goes to the base step
  // unconverted.
  if (err == 0 && m_ReceivedCount <= static_cast<uint32_t>(::params::kCapsIntCapacity)) {
    // Converted before delivery: one value without a thirds form delivers nothing.
    for (uint32_t i = 0; i < m_ReceivedCount; ++i) {
      long thirds = 0;
      if (settings::BiasFromCamera(m_ReceiveBuffer[i], &thirds) != settings::BiasFault::None)
        return CParamForGetCapsInt::GetCapsFunc_ReturnValue(sdkerr::kUnsupportedValue);
      // Converted in place, so this must happen once per received list: a second pass would take 3
      // thirds for 3 hundredths and refuse it.
      m_ReceiveBuffer[i] = static_cast<int32_t>(thirds);
    }
  }
  return CParamForGetCapsInt::GetCapsFunc_ReturnValue(err);
}

NsSDK::SDKErr CCameraParamExposureBias::DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record) {
  long thirds = 0;
  // Unlike the getter, this tells the faults apart: 5100 is too large and gives kInternal, while
  // 40 or 5033 has no thirds form and gives kUnsupportedValue. The record is not touched in either
  // case.
  switch (settings::BiasFromCamera(value, &thirds)) {
    case settings::BiasFault::Magnitude: return sdkerr::kInternal;
    case settings::BiasFault::Fraction: return sdkerr::kUnsupportedValue;
    case settings::BiasFault::None: break;
  }
  record->values[0] = thirds;
  return sdkerr::kOk;
}

}  // namespace front
