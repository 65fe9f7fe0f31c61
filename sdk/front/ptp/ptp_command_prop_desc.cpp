// The front's build of the property-description read: data type 0 is accepted (the caller reads
// the camera's type back), and a property the camera does not support reads as one without values.
#include <algorithm>
#include <cstring>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

namespace {

constexpr QLNPTPErr kPropertyNotSupported = 0x200A;
constexpr std::size_t kText = 256;

enum class DescKind { kNone, kInteger, kString };

// CheckDescDataType: 0 to 6 the integer form, 0xFFFF the string form.
DescKind CheckDescDataType(QLN_PTP_DATA_TYPE type) {
  if (type <= QLN_PTP_DATA_TYPE_UINT32) return DescKind::kInteger;
  if (type == QLN_PTP_DATA_TYPE_STRING) return DescKind::kString;
  return DescKind::kNone;
}

void CopyText(char* out, const char* text) {
  std::memcpy(out, text, kText);
  out[kText - 1] = '\0';
}

}  // namespace

namespace front::ptp {

SDKErr ReadPropertyDesc(CPTPCommand& ptp, const void* session, uint16_t code, QLN_PTP_DATA_TYPE& type,
                        QLN_PTP_PROP_GET_SET& access, GET_DEVICE_PROP_DATA values, uint32_t* count,
                        QLN_PTP_PROP_FORM_FLAG* form, void* step, uint32_t timeout) {
  const DescKind kind = CheckDescDataType(type);
  if (kind == DescKind::kNone) return sdkerr::kUnsupportedValue;
  if (!form) return sdkerr::kNullArgument;
  if (ptp.IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const uint32_t capacity = count ? *count : 0;

  uint32_t formFlag = 0, number = 0, minimum = 0, maximum = 0, stepSize = 0;
  char minText[kText], maxText[kText], stepText[kText];
  QLNPTPErr e = 0;
  bool typeFits = true;
  if (kind == DescKind::kInteger) {
    _QLN_PTP_DEVICE_PROP_DESC_INT desc;
    std::memset(&desc, 0, sizeof desc);
    desc.DevicePropertyCode = code;
    desc.DataType = type;
    desc.GetSet = 1;
    desc.NumberOfValues = capacity;
    desc.pValues = reinterpret_cast<uint32_t*>(values);
    e = ptp.Lib().QLN_PTP_GetDevicePropDesc_Int(session, code, &desc, timeout);
    type = static_cast<QLN_PTP_DATA_TYPE>(desc.DataType);
    access = static_cast<QLN_PTP_PROP_GET_SET>(desc.GetSet);
    typeFits = desc.DataType != QLN_PTP_DATA_TYPE_STRING;
    formFlag = desc.FormFlag, number = desc.NumberOfValues;
    minimum = desc.MinimumValue, maximum = desc.MaximumValue, stepSize = desc.StepSize;
  } else {
    _QLN_PTP_DEVICE_PROP_DESC_STR desc;
    std::memset(&desc, 0, sizeof desc);
    desc.DevicePropertyCode = code;
    desc.DataType = QLN_PTP_DATA_TYPE_STRING;
    desc.GetSet = 1;
    desc.NumberOfValues = capacity;
    desc.pValues = reinterpret_cast<char(*)[kText]>(values);
    e = ptp.Lib().QLN_PTP_GetDevicePropDesc_Str(session, code, &desc, timeout);
    type = static_cast<QLN_PTP_DATA_TYPE>(desc.DataType);
    access = static_cast<QLN_PTP_PROP_GET_SET>(desc.GetSet);
    typeFits = desc.DataType == QLN_PTP_DATA_TYPE_STRING;
    formFlag = desc.FormFlag, number = desc.NumberOfValues;
    CopyText(minText, desc.MinimumValue);
    CopyText(maxText, desc.MaximumValue);
    CopyText(stepText, desc.StepSize);
  }
  if (e != 0 && e != kPropertyNotSupported) return ptp.QLNPTPErrToSDKErr(session, e);
  if (!typeFits) return sdkerr::kWrongDataKind;
  *form = static_cast<QLN_PTP_PROP_FORM_FLAG>(formFlag);
  if (e == kPropertyNotSupported) {
    if (count) *count = 0;
    return sdkerr::kOk;
  }
  switch (formFlag) {
    case QLN_PTP_FORM_NONE:
      if (count) *count = 0;
      return sdkerr::kOk;
    case QLN_PTP_FORM_ENUM:
      if (count) *count = std::min(number, capacity);  // the library wrote at most the capacity
      return sdkerr::kOk;
    case QLN_PTP_FORM_RANGE:
      if (values && capacity >= 2) {
        if (kind == DescKind::kInteger) {
          auto* out = reinterpret_cast<uint32_t*>(values);
          out[0] = minimum;
          out[1] = maximum;
        } else {
          auto* out = reinterpret_cast<char(*)[kText]>(values);
          CopyText(out[0], minText);
          CopyText(out[1], maxText);
        }
      }
      if (count) *count = 2;
      if (step) {
        if (kind == DescKind::kInteger)
          *static_cast<uint32_t*>(step) = stepSize;
        else
          CopyText(static_cast<char*>(step), stepText);
      }
      return sdkerr::kOk;
    default: return sdkerr::kInternal;
  }
}

namespace {
// Installed when the bundle loads, before any call can read.
[[maybe_unused]] const bool kInstalled = (CPTPCommand::st_Reads.propertyDesc = &ReadPropertyDesc, true);
}  // namespace

}  // namespace front::ptp
