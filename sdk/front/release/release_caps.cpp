#include "release/release_caps.h"

#include <algorithm>

#include "core/sdk_errors.h"
#include "params/caps_convention.h"
#include "release/release_table.h"

namespace front::release {

std::vector<int32_t> ReleaseModesForCaller(const int32_t* camera, uint32_t count) {
  std::vector<int32_t> out;
  bool listsFullPress = false;
  int pressCodes = 0;
  for (uint32_t i = 0; i < count && !listsFullPress; ++i) {
    if (camera[i] == 0x104) listsFullPress = true;
    else if (camera[i] == 0x200 || camera[i] == 0x304) ++pressCodes;
  }
  if (!listsFullPress && pressCodes >= 2) out.push_back(0x104);
  for (uint32_t i = 0; i < count; ++i) out.push_back(CallerReleaseMode(camera[i]));
  return out;
}

std::vector<int32_t> StatusBitList(uint32_t mask) {
  std::vector<int32_t> out;
  for (int i = 0; i < 16; ++i)
    if (mask & (1u << i)) out.push_back(1 << i);
  return out;
}

}  // namespace front::release

namespace front {

CCameraParamRelease::CCameraParamRelease(int apiCode, ZSDK_CameraHandle handle)
    : CParam(apiCode, handle, 0xD208, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetCapsInt(apiCode, handle, 0xD208, QLN_PTP_DATA_TYPE_UINT16) {}

int CCameraParamRelease::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  if (m_ReceivedCount > static_cast<uint32_t>(params::kCapsIntCapacity))
    return SdkApiReturnValue(sdkerr::kInvalidOperation);
  m_Received = true;
  const std::vector<int32_t> modes = front::release::ReleaseModesForCaller(m_ReceiveBuffer, m_ReceivedCount);
  const int copy = params::CopyIntCaps(modes.data(), static_cast<int32_t>(modes.size()), m_Values, m_Count);
  return SdkApiReturnValue(static_cast<NsSDK::SDKErr>(copy));
}

CCameraParamReleaseStatusCaps::CCameraParamReleaseStatusCaps(int apiCode, ZSDK_CameraHandle handle)
    : CParam(apiCode, handle, 0xD224, QLN_PTP_DATA_TYPE_UINT16),
      CParamForGetCapsInt(apiCode, handle, 0xD224, QLN_PTP_DATA_TYPE_UINT16) {}

int CCameraParamReleaseStatusCaps::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  if (m_ReceivedCount > static_cast<uint32_t>(params::kCapsIntCapacity))
    return SdkApiReturnValue(sdkerr::kInvalidOperation);
  const uint32_t mask = m_ReceivedCount >= 2 ? static_cast<uint32_t>(m_ReceiveBuffer[1])
                        : m_ReceivedCount == 1 ? static_cast<uint32_t>(m_ReceiveBuffer[0]) : 0u;
  const std::vector<int32_t> bits = front::release::StatusBitList(mask);
  // The list holds at most the count the caller gave as its room.
  if (m_Values) std::copy_n(bits.begin(), std::min<long>(std::max<long>(*m_Count, 0), static_cast<long>(bits.size())), m_Values);
  *m_Count = static_cast<long>(bits.size());
  return SdkApiReturnValue(0);
}

}  // namespace front
