#pragma once
// The focus limiter: the positions and modes offered, setting a position with a mode, the indicator
// (focus, depth of field and limiter state) and the list of limiter position pairs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "params/param_caps.h"
#include "params/param_generic.h"

class CCameraCommandFocusLimiter : public CCommand {
 public:
  static constexpr int API_CAP = 0x2243, API_SET = 0x226A, API_GET = 0x226B;
  static constexpr uint16_t PROP_POSITIONS = 0xD225, PROP_INDICATOR = 0xD226;
  static constexpr unsigned TEXT_SIZE = 256;
  static constexpr long LIST_MAX = 10;  // room of the caller's position and mode arrays
  CCameraCommandFocusLimiter(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapFocusLimiter();
  NsSDK::SDKErr Exec_CapFocusLimiterPerString();
  // The strings the camera describes for the limiter setting, at most `room`.
  std::vector<std::string> ReadDescribedTexts(long room);
  void DeliverCaps(const std::vector<long>& positions, const std::vector<long>& modes);
  NsSDK::SDKErr Exec_SetFocusLimiter();
  NsSDK::SDKErr Exec_GetFocusLimiter();

  CParamForSetStr m_Setter;
  CParamForGetStr m_Getter;
  CParamForGetCapsStr m_Caps;
  long* pFocusLimiterIndicator = nullptr;  // the family's field count of longs (six or seven)
  long lFocusLimiterPos = 0;
  long lMode = 0;
  long* plFocusLimitterPos = nullptr;  // up to 10
  long* plPosNum = nullptr;
  long* plMode = nullptr;  // up to 10
  long* plModeNum = nullptr;
};

class CCameraCommandFocusLimiterRange : public CCommand {
 public:
  static constexpr int API_GET = 0x226C;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned FOCUSLIMITERRANGE_BYTE_MAX_SIZE = 1535;
  static constexpr uint16_t PROP_RANGE = 0xD227;
  CCameraCommandFocusLimiterRange(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetFocusLimiterRange(CPTPCommand& ptp);

  long* plNum = nullptr;
  long* pFocusLimiter = nullptr;  // pairs lPos_A, lPos_B; as many as a first call reported
};

namespace settings {

// Distinct values in the order first seen, at most `capacity`; further values are dropped.
void AppendDistinct(std::vector<long>& list, long value, size_t capacity);

}  // namespace settings
