// The parts of the capability queries that differ between deliverables: how a received list
// reaches the caller, how a stored description expands, and the string-list limits. These are the
// modules' builds (params::ModuleBuild); a deliverable with its own installs them (params/param_builds.h).
#include <algorithm>
#include <cstring>

#include "core/convert_model_dependence.h"
#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "params/param_builds.h"
#include "params/param_caps.h"

// ---- integer descriptions ----

namespace {

// The values a capability may hold: the receive list's, or the older families' smaller limit.
uint32_t IntCapsLimit() {
  const int32_t limit = core::Family().older.capsIntLimit;
  return static_cast<uint32_t>(limit > 0 && limit < params::kCapsIntCapacity ? limit : params::kCapsIntCapacity);
}

}  // namespace

// A list longer than the limit is refused whole: the caller's count and values stay as they were.
int params::ModuleBuild::CapsIntReturnValue(CParamForGetCapsInt& self, NsSDK::SDKErr err) {
  if (err != 0) return self.SdkApiReturnValue(err);
  if (self.m_ReceivedCount > IntCapsLimit()) return self.SdkApiReturnValue(sdkerr::kInvalidOperation);
  self.m_Received = true;
  const int copy = params::CopyIntCaps(self.m_ReceiveBuffer, static_cast<int32_t>(self.m_ReceivedCount), self.m_Values,
                                       self.m_Count);
  return self.SdkApiReturnValue(static_cast<NsSDK::SDKErr>(copy));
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

bool IsLowByteMaximum(int api) {
  if (core::Family().older.wholeRangeMaximum) return false;
  return api == 0x2272 || api == 0x2274 || api == 0x36D2 || api == 0x36D4;
}

}  // namespace

int params::ModuleBuild::CapsIntToEnum(CParamForGetCapsInt& self, long* count, long* values) {
  if (count == nullptr) {
    self.SdkApiReturnValue(sdkerr::kNullArgument);
    return 0;
  }
  if (!self.m_Received) {
    *count = 0;
    self.SdkApiReturnValue(sdkerr::kBadState);
    return 0;
  }
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(self.GetApiNumber(), 0, &rows);

  if (self.m_Form == QLN_PTP_FORM_ENUM) {
    const long available = static_cast<long>(self.m_ReceivedCount);
    if (values == nullptr) {
      *count = available;
      return CParamForGetCapsInt::CONVERTED_ENUM;
    }
    if (*count < 0) {  // a capacity below zero: refused before anything is written
      self.SdkApiReturnValue(sdkerr::kOutOfRange);
      return 0;
    }
    std::fill_n(values, *count, 0L);
    *count = std::min(*count, available);
    for (long i = 0; i < *count; ++i) {
      if (!ToApiValue(table, rows, self.m_ReceiveBuffer[i], &values[i])) {
        self.SdkApiReturnValue(sdkerr::kUnsupportedValue);
        return 0;
      }
    }
    return CParamForGetCapsInt::CONVERTED_ENUM;
  }
  if (self.m_Form == QLN_PTP_FORM_RANGE) {
    const int32_t minimum = self.m_ReceiveBuffer[0];
    int32_t maximum = self.m_ReceiveBuffer[1];
    if (IsLowByteMaximum(self.GetApiNumber())) maximum = static_cast<int32_t>(static_cast<uint32_t>(maximum) & 0xFF);
    const long number = params::RangeValueCount(minimum, maximum, self.m_RangeStep);
    if (values == nullptr) {
      *count = number;
      return CParamForGetCapsInt::CONVERTED_RANGE;
    }
    if (*count < 0) {  // a capacity below zero: refused before anything is written
      self.SdkApiReturnValue(sdkerr::kOutOfRange);
      return 0;
    }
    std::fill_n(values, *count, 0L);
    *count = std::min(*count, number);
    for (long i = 0; i < *count; ++i) {
      const long device = static_cast<long>(minimum) + i * static_cast<long>(self.m_RangeStep);
      if (!ToApiValue(table, rows, device, &values[i])) {
        self.SdkApiReturnValue(sdkerr::kUnsupportedValue);
        return 0;
      }
    }
    return CParamForGetCapsInt::CONVERTED_RANGE;
  }
  *count = 0;
  self.SdkApiReturnValue(sdkerr::kUnsupportedValue);
  return 0;
}

// ---- string descriptions ----

bool params::ModuleBuild::TakesFlatBuffer(int apiNumber) {
  switch (core::Family().older.textCaps) {
    case core::TextCapsRule::Reference: break;
    case core::TextCapsRule::SizeAndLimiter: return apiNumber == 0x2180 || apiNumber == 0x2243;
    case core::TextCapsRule::CopiedAndStrict: return false;
  }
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

int32_t params::ModuleBuild::TextCapacity() { return params::kCapsStrCapacity; }
