#pragma once
// The datasets of the family's object transfer: read strictly inside the bytes received, written
// to the exact lengths the camera expects.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "KV0023/object_transfer_records.h"
#include "core/sdk_types.h"

namespace variants::kv0023 {

inline constexpr size_t kExtensionInfoSize = 1076;
inline constexpr size_t kByDateRecordSize = 23;
inline constexpr size_t kByDateRecords = 30000;
inline constexpr size_t kByDateSize = 4 + kByDateRecords * kByDateRecordSize;  // 690004
inline constexpr uint16_t kRawFormat = 0xFFF1;
inline constexpr size_t kMaxSendNameLength = 254;

// 0x9054's dataset into the record (cleared first); a reply shorter than its 1076 bytes reads as if
// the rest were zeros.
NsSDK::SDKErr ReadExtensionObjectInfo(const uint8_t* data, size_t received, int64_t hImage,
                                      SDK_ExtensionObjectInfo& out);

// 0x9053's dataset into the caller's entries, at most `asked`; 4 (nothing written) when the
// reply's record count exceeds its room or the bytes received.
NsSDK::SDKErr ReadObjectCountsByDate(const uint8_t* data, size_t received, size_t asked,
                                     SDK_ObjectCountByDateAll& out);

// 0x900C's dataset: header, the name as a PTP string, 768 zeros (820 + name bytes). The name
// must be at most kMaxSendNameLength characters.
std::vector<uint8_t> BuildSendObjectInfo(uint32_t format, uint32_t size, std::string_view name);

}  // namespace variants::kv0023
