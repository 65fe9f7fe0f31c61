#pragma once
// The datasets of the family's camera-state commands. Nothing read from the camera is taken for a
// host address: text values do not cross the wire in these datasets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KV0023/camera_state_records.h"
#include "core/sdk_types.h"

namespace variants::kv0023 {

inline constexpr size_t kEventSize = 24;
inline constexpr size_t kDescRecordSize = 1306;
inline constexpr size_t kDescRecords = 256;
inline constexpr size_t kDescSize = 4 + kDescRecords * kDescRecordSize;  // 334340
inline constexpr size_t kSearchSlotSize = 18;
inline constexpr size_t kSearchSlots = 256;
inline constexpr size_t kSearchSize = 4 + kSearchSlots * kSearchSlotSize;  // 4612
inline constexpr size_t kMaxEnumValues = 315;
inline constexpr uint32_t kTypeText = 0xFFFF;

// 0x9060's dataset from the caller's record.
std::vector<uint8_t> BuildCameraEvent(const SDK_CameraEventData& event);

// The six fields joined with single blanks, each taken only within its field.
std::vector<char> JoinPosition(const SDK_GPSInfo& position);

// 0x9051's dataset; 4 for more entries than its room or a text entry, 3 for entries missing.
NsSDK::SDKErr BuildSearchValues(const SDK_SearchDataAll& block, std::vector<uint8_t>& out);

// 0x9052's dataset into the caller's block (entries allocated with malloc). A count of 0 leaves
// the block untouched; 4 (block untouched) for a count past the room or the bytes received.
NsSDK::SDKErr ReadSearchValues(const uint8_t* data, size_t received, SDK_SearchDataAll& out);

// 0x902B's and 0x9050's dataset into the caller's block (entries allocated with malloc); 4 (block
// untouched) for a record count, text count or value count past its room or the bytes received.
NsSDK::SDKErr ReadPropDescriptions(const uint8_t* data, size_t received, SDK_PropDescAll& out);

}  // namespace variants::kv0023
