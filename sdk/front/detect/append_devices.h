#pragma once
// The append counterpart of CPTPCommand::EnumDevice: one worker per asked transport calls the
// binding's QLN_AppendDevice; the handles come back with the transport's valid flags, and the
// transport index table is rebuilt from the handles of this run.
#include <cstdint>
#include <vector>

#include "core/sdk_types.h"

class CPTPCommand;

namespace front {
NsSDK::SDKErr AppendDevices(CPTPCommand& ptp, void* request, uint32_t size, std::vector<const void*>& handles,
                            std::vector<uint8_t>& validFlags, uint32_t timeout);
}
