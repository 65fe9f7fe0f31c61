#include "dials/function_masks.h"

#include "core/sdk_errors.h"
#include "image/caught.h"
#include "params/param_caps.h"

namespace settings {

void ExpandMask(long mask, long* values, long* count) {
  const auto bits = static_cast<uint32_t>(mask);
  long n = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(bits & (uint32_t{1} << bit))) continue;
    if (values) values[n] = long{1} << bit;
    ++n;
  }
  *count = n;
}

NsSDK::SDKErr QueryFunctionMasks(CCommand& command, const uint16_t (&codes)[3], long* const (&counts)[3],
                                 long* const (&values)[3], int items) {
  long masks[3] = {};
  int last = 0;
  items = items < 0 ? 0 : items > 3 ? 3 : items;
  for (int i = 0; i < items; ++i) {
    long described[2] = {};
    long count = 2;
    CParamForGetCapsInt caps(command.GetApiNumber(), command.GetCameraHandle(), codes[i], QLN_PTP_DATA_TYPE_UINT32);
    caps.GetApiCapsBuffer(described, &count);
    if (caps.InitializeCommonAPI(nullptr) != 0) return sdkerr::kInvalidOperation;
    if (commands::Caught([&] { NsSDK::RaiseIf(caps.GetCapsFunc()); }) != 0) return sdkerr::kInvalidOperation;
    last = caps.GetCapsFunc_ReturnValue(0);
    masks[i] = described[1];
  }
  for (int i = 0; i < items; ++i) ExpandMask(masks[i], values[i], counts[i]);
  return last == 0 ? sdkerr::kOk : sdkerr::kInvalidOperation;
}

}  // namespace settings
