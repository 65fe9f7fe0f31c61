// The property-description read: a unit of its own, the modules' build (CPTPCommand::st_Reads).
#include <algorithm>
#include <cstring>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

namespace {
// A cleared description record asking for code with room for capacity values.
template <class Desc, class Values>
Desc Request(uint16_t code, uint32_t type, uint32_t capacity, GET_DEVICE_PROP_DATA values) {
  Desc desc;
  // Clearing the whole record means that a field the library leaves alone reads as 0 rather than
  // as stack garbage.
  std::memset(&desc, 0, sizeof desc);
  desc.DevicePropertyCode = code;
  desc.DataType = type;
  desc.GetSet = 1;
  // On the way in this field carries the room in the caller's buffer; after the call it is read as
  // the number of values.
  desc.NumberOfValues = capacity;
  // The record points straight at the caller's buffer, which is why the enumeration cases below
  // copy no values and only settle the count.
  desc.pValues = reinterpret_cast<Values>(values);
  return desc;
}
}  // namespace

namespace core {

// Reads a description as integer or string according to the type passed in, then reports the type
// and access the record holds afterwards. The meaning of values, count and step depends on the
// form returned: minimum and maximum for a range, the listed values for an enumeration.
SDKErr ReadPropertyDesc(CPTPCommand& ptp, const void* session, uint16_t code, QLN_PTP_DATA_TYPE& type,
                        QLN_PTP_PROP_GET_SET& access, GET_DEVICE_PROP_DATA values, uint32_t* count,
                        QLN_PTP_PROP_FORM_FLAG* form, void* step, uint32_t timeout) {
  const int kind = CPTPCommand::CheckDataType(type);
  if (kind == CPTPCommand::DATA_KIND_NONE) return sdkerr::kUnsupportedValue;
  if (!form) return sdkerr::kNullArgument;
  if (ptp.IsFailedSession(session)) return sdkerr::kTransportUnknown;
  // A null count means no room, so range values are not written even if a buffer was given.
  const uint32_t capacity = count ? *count : 0;
  if (kind == CPTPCommand::DATA_KIND_INT) {
    auto desc = Request<_QLN_PTP_DEVICE_PROP_DESC_INT, uint32_t*>(code, type, capacity, values);
    const QLNPTPErr e = ptp.Lib().QLN_PTP_GetDevicePropDesc_Int(session, code, &desc, timeout);
    // Type and access are handed back before the error check, so the caller's variables change on
    // failure too.
    type = static_cast<QLN_PTP_DATA_TYPE>(desc.DataType);
    access = static_cast<QLN_PTP_PROP_GET_SET>(desc.GetSet);
    if (e) return ptp.QLNPTPErrToSDKErr(session, e);
    // The property turned out to be a string; type already says so, and the caller can repeat the
    // read with it.
    if (desc.DataType == QLN_PTP_DATA_TYPE_STRING) return sdkerr::kWrongDataKind;
    *form = static_cast<QLN_PTP_PROP_FORM_FLAG>(desc.FormFlag);
    auto* out = reinterpret_cast<uint32_t*>(values);
    switch (desc.FormFlag) {
      case QLN_PTP_FORM_RANGE:
        // Both ends are written or neither. With room for 1 value nothing is stored, yet count
        // still becomes 2 and the call succeeds, so a caller must compare count with the room it
        // gave.
        if (out && capacity >= 2) {
          out[0] = desc.MinimumValue;
          out[1] = desc.MaximumValue;
        }
        if (count) *count = 2;
        if (step) *static_cast<uint32_t*>(step) = desc.StepSize;
        return sdkerr::kOk;
      case QLN_PTP_FORM_ENUM:
        // The count is cut to the room given: 25 values reported with room for 10 gives 10.
        if (count) {
          const uint32_t written = desc.NumberOfValues;  // packed field: copy, never bind a reference
          *count = std::min(written, capacity);
        }
        return sdkerr::kOk;
      default: return sdkerr::kInternal;
    }
  }
  // All kinds other than integer come here and are requested as strings, whatever exact type was
  // passed.
  auto desc = Request<_QLN_PTP_DEVICE_PROP_DESC_STR, char(*)[256]>(code, QLN_PTP_DATA_TYPE_STRING, capacity, values);
  const QLNPTPErr e = ptp.Lib().QLN_PTP_GetDevicePropDesc_Str(session, code, &desc, timeout);
  type = static_cast<QLN_PTP_DATA_TYPE>(desc.DataType);
  access = static_cast<QLN_PTP_PROP_GET_SET>(desc.GetSet);
  if (e) return ptp.QLNPTPErrToSDKErr(session, e);
  if (desc.DataType != QLN_PTP_DATA_TYPE_STRING) return sdkerr::kWrongDataKind;
  *form = static_cast<QLN_PTP_PROP_FORM_FLAG>(desc.FormFlag);
  auto* out = reinterpret_cast<char(*)[256]>(values);
  auto copy = [](char* dst, const char* src) {
    // Copies a fixed 256 bytes whatever the text's length, so source and destination must both be
    // that large; the last byte is then forced to zero so that the text always ends.
    std::memcpy(dst, src, 256);
    dst[255] = '\0';
  };
  switch (desc.FormFlag) {
    case QLN_PTP_FORM_NONE:
      // Without a form there is no list to return, so the current value stands as the single
      // entry.
      if (out && capacity >= 1) copy(out[0], desc.CurrentValue);
      if (count) *count = 1;
      return sdkerr::kOk;
    case QLN_PTP_FORM_RANGE:
      if (out && capacity >= 2) {
        copy(out[0], desc.MinimumValue);
        copy(out[1], desc.MaximumValue);
      }
      if (count) *count = 2;
      // For a string property step must point to 256 characters, not to the uint32_t used for an
      // integer one.
      if (step) copy(static_cast<char*>(step), desc.StepSize);
      return sdkerr::kOk;
    case QLN_PTP_FORM_ENUM:
      if (count) {
        const uint32_t written = desc.NumberOfValues;  // packed field: copy, never bind a reference
        *count = std::min(written, capacity);
      }
      return sdkerr::kOk;
    default: return sdkerr::kInternal;
  }
}

}  // namespace core
