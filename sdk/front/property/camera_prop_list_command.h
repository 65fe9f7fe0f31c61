#pragma once
// The camera's bulk property list (device property 0xD235): selecting the properties it reports
// (ZSDK_SetPropertyValue, 0x1512) and reading their values as text (ZSDK_GetPropertyValue, 0x1513).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "core/sdk_errors.h"

class CCameraCommandCameraPropList : public CCommand {
 public:
  static constexpr uint16_t PROPERTY = 0xD235;
  static constexpr int API_SET = 0x1512;
  static constexpr int API_GET = 0x1513;
  static constexpr std::size_t TEXT_BUFFER_SIZE = 2097152;  // the caller's value-text buffer
  static constexpr uint32_t TIMEOUT_MS = 60000;

  CCameraCommandCameraPropList(int apiCode, ZSDK_CameraHandle handle, char* text)
      : CCommand(apiCode, handle), m_text(text) {}
  NsSDK::SDKErr CheckParameter() override { return m_text ? sdkerr::kOk : sdkerr::kNullArgument; }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  // The selection data (u16 count, then the codes); nullopt when there are more codes than fit.
  static std::optional<std::vector<uint8_t>> SelectionData(std::string_view selection);
  // The value text of the received records, read only as far as the data reaches and cut at the
  // last whole entry that fits the caller's buffer with its terminator.
  static std::string ValueText(std::span<const uint8_t> received);

 private:
  NsSDK::SDKErr ExecSetCameraPropList(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetCameraPropList(CPTPCommand& ptp);
  char* m_text;
};
