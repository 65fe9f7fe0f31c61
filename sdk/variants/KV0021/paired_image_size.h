#pragma once
// The KV0021 family's image size: its cameras give it as two numbers, device properties 0xD03A
// (the aspect) and 0xD03B (the size), and the family's size table holds the two digits as text
// ("72": 0xD03A = 7, 0xD03B = 2). The set, the get and the capability are commands of their own
// here, not the shared size parameter over the text property 0x5003.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/command.h"

namespace variants::kv0021 {

inline constexpr uint16_t kAspectProperty = 0xD03A;
inline constexpr uint16_t kSizeProperty = 0xD03B;

// The family table's code of the two values' text (first row wins), or none.
std::optional<long> CodeOfPair(long aspect, long size);

// SDK_SetImageSize (0x2101) and SDK_GetImageSize (0x2102).
class CCameraParamImageSize : public CCommand {
 public:
  static constexpr int SET_API = 0x2101;
  static constexpr int GET_API = 0x2102;
  CCameraParamImageSize(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  // 0xD03A first; 0xD03B only once it is written (a failed second write leaves the first).
  NsSDK::SDKErr Exec_SetImageSize();
  NsSDK::SDKErr Exec_GetImageSize();

  long m_ApiValue = 0;
  long* m_Destination = nullptr;
};

// SDK_CapImageSize (0x2180): every pair of the two properties' values, 0xD03A's in the outer loop,
// as codes; texts without a row are dropped.
class CCameraParamCapImageSize : public CCommand {
 public:
  static constexpr int API = 0x2180;
  // Values of each property read, and codes written (the caller's room, if smaller, bounds them).
  static constexpr long kMostValues = 100;
  static constexpr long kMostCodes = 100;
  CCameraParamCapImageSize(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapImageSize();

  long* m_Values = nullptr;
  long* m_Count = nullptr;
};

}  // namespace variants::kv0021
