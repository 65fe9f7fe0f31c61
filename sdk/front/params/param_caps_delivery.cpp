// The front's build of the capability rules (front::ParamBuild), installed at load:
// - integer lists reach the caller in interface values (the front's table converts the release
//   capability), and ranges expand without the library's drive-speed special case;
// - string lists hold up to 700 texts, and the movie shutter speed receives them straight into the
//   caller's flat buffer.
#include <algorithm>

#include "core/convert_model_dependence.h"
#include "core/sdk_errors.h"
#include "params/front_caps_limits.h"
#include "params/front_param_builds.h"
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

int front::ParamBuild::CapsIntReturnValue(CParamForGetCapsInt& self, NsSDK::SDKErr err) {
  if (err != 0) return self.SdkApiReturnValue(err);
  if (self.m_ReceivedCount > static_cast<uint32_t>(::params::kCapsIntCapacity))
    return self.SdkApiReturnValue(sdkerr::kInvalidOperation);
  self.m_Received = true;
  const int copy = ::params::CopyIntCaps(self.m_ReceiveBuffer, static_cast<int32_t>(self.m_ReceivedCount),
                                         self.m_Values, self.m_Count);
  if (copy != 0 || self.m_Values == nullptr) return self.SdkApiReturnValue(static_cast<NsSDK::SDKErr>(copy));
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = KindZeroTable(self.GetApiNumber(), &rows);
  if (table != nullptr) {
    // A camera value without a row reaches the caller as it is.
    for (long i = 0; i < *self.m_Count; ++i) {
      long api = 0;
      if (CCommonAPI::GetApiValueFromParamConvTable(table, rows, self.m_Values[i], &api)) self.m_Values[i] = api;
    }
  }
  return self.SdkApiReturnValue(0);
}

int front::ParamBuild::CapsIntToEnum(CParamForGetCapsInt& self, long* count, long* values) {
  if (count == nullptr) {
    self.SdkApiReturnValue(sdkerr::kNullArgument);
    return 0;
  }
  if (!self.m_Received) {
    *count = 0;
    self.SdkApiReturnValue(sdkerr::kBadState);
    return 0;
  }
  const bool isEnum = self.m_Form == QLN_PTP_FORM_ENUM;
  if (!isEnum && self.m_Form != QLN_PTP_FORM_RANGE) {
    *count = 0;
    self.SdkApiReturnValue(sdkerr::kUnsupportedValue);
    return 0;
  }
  const int result = isEnum ? CParamForGetCapsInt::CONVERTED_ENUM : CParamForGetCapsInt::CONVERTED_RANGE;
  const int32_t minimum = self.m_ReceiveBuffer[0];
  // A range whose maximum lies below its minimum holds no values.
  const long available = isEnum ? static_cast<long>(self.m_ReceivedCount)
                                : ::params::RangeValueCount(minimum, self.m_ReceiveBuffer[1], self.m_RangeStep);
  if (values == nullptr) {
    *count = available;
    return result;
  }
  if (*count < 0) *count = 0;
  std::fill_n(values, *count, 0L);
  *count = std::min(*count, available);
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = KindZeroTable(self.GetApiNumber(), &rows);
  for (long i = 0; i < *count; ++i) {
    const long device = isEnum ? static_cast<long>(self.m_ReceiveBuffer[i])
                               : static_cast<long>(minimum) + i * static_cast<long>(self.m_RangeStep);
    if (!ToApiValue(table, rows, device, &values[i])) {
      self.SdkApiReturnValue(sdkerr::kUnsupportedValue);
      return 0;
    }
  }
  return result;
}

// ---- string descriptions ----

bool front::ParamBuild::TakesFlatBuffer(int apiNumber) {
  return apiNumber == front::params::kApiCapMovieShutterSpeed;
}

int32_t front::ParamBuild::TextCapacity() { return front::params::kStrCapsCapacity; }

namespace {
// Installed when the bundle loads, before any capability query.
[[maybe_unused]] const bool kInstalled = [] {
  ::params::builds.capsIntReturnValue = &front::ParamBuild::CapsIntReturnValue;
  ::params::builds.capsIntToEnum = &front::ParamBuild::CapsIntToEnum;
  ::params::builds.takesFlatBuffer = &front::ParamBuild::TakesFlatBuffer;
  ::params::builds.textCapacity = &front::ParamBuild::TextCapacity;
  return true;
}();
}  // namespace
