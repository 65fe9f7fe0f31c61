#pragma once
// Reads the camera's change report: vendor operation 0x1015 with 0xD212, data in, into one buffer
// of kChangeReportBufferSize bytes, parsed within the bytes received.
#include <cstdint>

#include "core/sdk_types.h"
#include "params/change_report.h"

class CPTPCommand;

namespace params {

// 0, the operation's failure, or 22 when the camera sent no data.
NsSDK::SDKErr ReadChangeReport(CPTPCommand& ptp, const void* session, uint32_t timeoutMs, ChangeReport& report);

}  // namespace params
