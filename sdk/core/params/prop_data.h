#pragma once
// The changed-property list: at most one entry per property code (for 0xD003-0xD005 one per code and
// sub-index, the value of 0xD001 at the time of the change), oldest change first.
#include <cstdint>
#include <optional>
#include <vector>

namespace params {

struct PropData {
  uint16_t code = 0;
  int32_t value = 0;
  int32_t subIndex = 0;
};

using PropDataList = std::vector<PropData>;

// Properties whose change is keyed by the selector property 0xD001.
inline constexpr uint16_t kSelectorProperty = 0xD001;
inline bool IsSelectorKeyed(uint16_t code) { return code >= 0xD003 && code <= 0xD005; }

// Replaces the entry of the same key, if any, and appends `data` as the newest change.
void AddPropData(PropDataList& list, const PropData& data);
// A write by the SDK: replaces the value of a pending change of `code`; no pending change, no entry.
void ReplacePendingValue(PropDataList& list, uint16_t code, int32_t value);
// Removes entry `index`; an index at or past the end does nothing.
void DeletePropData(PropDataList& list, unsigned index);
// Index of the newest entry with one of the codes, searching from the end.
std::optional<unsigned> NewestPending(const PropDataList& list, uint16_t code, uint16_t other = 0);

}  // namespace params
