// The front's build of the capability rules, linked in place of the library's unit:
// - integer lists reach the caller in interface values (the front's table converts the release
//   capability), and ranges expand without the library's drive-speed special case;
// - string lists hold up to 700 texts, and the movie shutter speed receives them straight into the
//   caller's flat buffer.
#include <algorithm>

#include "core/convert_model_dependence.h"
#include "core/sdk_errors.h"
#include "params/front_caps_limits.h"
#include "params/param_caps.h"

namespace {

const CCommonAPI::PARAM_CONV* KindZeroTable(int api, int* rows) {
  CConvertModelDependenceSetting::GetInstance();
  return CConvertModelDependenceSetting::GetConvertTbl(api, 0, rows);
}

// Device value to interface value; false only when a table exists and has no row for it.
bool ToApiValue(const CCommonAPI::PARAM_CONV* table, int rows, long device, long* api) {
  if (table == nullptr) {
    *api = device;
    return true;
  }
  return CCommonAPI::GetApiValueFromParamConvTable(table, rows, device, api);
}

}  // namespace

// ---- integer descriptions ----

int CParamForGetCapsInt::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  if (m_ReceivedCount > static_cast<uint32_t>(params::kCapsIntCapacity))
    return SdkApiReturnValue(sdkerr::kInvalidOperation);
  m_Received = true;
  const int copy = params::CopyIntCaps(m_ReceiveBuffer, static_cast<int32_t>(m_ReceivedCount), m_Values, m_Count);
  if (copy != 0 || m_Values == nullptr) return SdkApiReturnValue(static_cast<NsSDK::SDKErr>(copy));
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = KindZeroTable(GetApiNumber(), &rows);
  if (table != nullptr) {
    // A camera value without a row reaches the caller as it is.
    for (long i = 0; i < *m_Count; ++i) {
      long api = 0;
      if (CCommonAPI::GetApiValueFromParamConvTable(table, rows, m_Values[i], &api)) m_Values[i] = api;
    }
  }
  return SdkApiReturnValue(0);
}

int CParamForGetCapsInt::ConvertToEnum(long* count, long* values) {
  if (count == nullptr) {
    SdkApiReturnValue(sdkerr::kNullArgument);
    return 0;
  }
  if (!m_Received) {
    *count = 0;
    SdkApiReturnValue(sdkerr::kBadState);
    return 0;
  }
  const bool isEnum = m_Form == QLN_PTP_FORM_ENUM;
  if (!isEnum && m_Form != QLN_PTP_FORM_RANGE) {
    *count = 0;
    SdkApiReturnValue(sdkerr::kUnsupportedValue);
    return 0;
  }
  const int result = isEnum ? CONVERTED_ENUM : CONVERTED_RANGE;
  const int32_t minimum = m_ReceiveBuffer[0];
  // A range whose maximum lies below its minimum holds no values.
  const long available = isEnum ? static_cast<long>(m_ReceivedCount)
                                : params::RangeValueCount(minimum, m_ReceiveBuffer[1], m_RangeStep);
  if (values == nullptr) {
    *count = available;
    return result;
  }
  if (*count < 0) *count = 0;
  std::fill_n(values, *count, 0L);
  *count = std::min(*count, available);
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = KindZeroTable(GetApiNumber(), &rows);
  for (long i = 0; i < *count; ++i) {
    const long device = isEnum ? static_cast<long>(m_ReceiveBuffer[i])
                               : static_cast<long>(minimum) + i * static_cast<long>(m_RangeStep);
    if (!ToApiValue(table, rows, device, &values[i])) {
      SdkApiReturnValue(sdkerr::kUnsupportedValue);
      return 0;
    }
  }
  return result;
}

// ---- string descriptions ----

bool CParamForGetCapsStr::TakesFlatBuffer(int apiNumber) {
  return apiNumber == front::params::kApiCapMovieShutterSpeed;
}

int32_t CParamForGetCapsStr::TextCapacity() { return front::params::kStrCapsCapacity; }
