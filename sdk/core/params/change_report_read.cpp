#include "params/change_report_read.h"

#include <algorithm>
#include <array>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"

namespace params {

namespace {
constexpr uint16_t kGetDevicePropValueOperation = 0x1015;
}  // namespace

NsSDK::SDKErr ReadChangeReport(CPTPCommand& ptp, const void* session, uint32_t timeoutMs, ChangeReport& report) {
  std::array<uint8_t, kChangeReportBufferSize> buffer{};
  uint32_t parameters[1] = {kChangeReportProperty};
  int received = static_cast<int>(buffer.size());
  uint16_t response = 0;
  uint32_t responseParams[5] = {};
  int responseCount = 0;
  if (NsSDK::SDKErr e = ptp.VendorExtensionOperation(session, kGetDevicePropValueOperation, QLN_PTP_DATA_DIR_FROM_CAMERA,
                                                     parameters, 1, buffer.data(), &received, &response,
                                                     responseParams, &responseCount, timeoutMs))
    return e;
  if (received <= 0) return sdkerr::kInvalidOperation;
  report = ParseChangeReport(buffer.data(), std::min(static_cast<size_t>(received), buffer.size()));
  return sdkerr::kOk;
}

}  // namespace params
