#pragma once
// The ObjectInfo dataset a camera expects with SendObjectInfo: the fixed fields (the transport record's
// first 52 bytes have the dataset's layout) followed by four PTP strings.
#include <cstdint>
#include <vector>

#include <qln/qln.h>

namespace commands {

std::vector<uint8_t> EncodeObjectInfo(const _QLN_PTP_OBJECT_INFO& info);

}  // namespace commands
