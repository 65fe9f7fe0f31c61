#pragma once
// Rules of the changed-property list: at most one entry per property code (for 0xD003-0xD005 one
// per code and sub-index, the value of 0xD001 at the time of the change), oldest change first.
// Entry is any record with `code`, `value` and `subIndex` (the property list's PropData).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace params {

// Properties whose change is keyed by the selector property 0xD001.
inline constexpr uint16_t kSelectorProperty = 0xD001;
inline bool IsSelectorKeyed(uint16_t code) { return code >= 0xD003 && code <= 0xD005; }

// Replaces the entry of the same key, if any, and appends `data` as the newest change.
template <class Entry>
void AddPropData(std::vector<Entry>& list, const Entry& data) {
  const auto same = [&](const Entry& e) {
    return e.code == data.code && (!IsSelectorKeyed(data.code) || e.subIndex == data.subIndex);
  };
  const auto it = std::find_if(list.begin(), list.end(), same);
  if (it != list.end()) list.erase(it);
  list.push_back(data);
}

// A write by the SDK: replaces the value of a pending change of `code`; no pending change, no entry.
template <class Entry>
void ReplacePendingValue(std::vector<Entry>& list, uint16_t code, int32_t value) {
  const bool pending = std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.code == code; });
  if (pending) AddPropData(list, Entry{code, value, 0});
}

// Removes entry `index`; an index at or past the end does nothing.
template <class Entry>
void DeletePropData(std::vector<Entry>& list, unsigned index) {
  if (index < list.size()) list.erase(list.begin() + index);
}

// Index of the newest entry with one of the codes, searching from the end.
template <class Entry>
std::optional<unsigned> NewestPending(const std::vector<Entry>& list, uint16_t code, uint16_t other = 0) {
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].code == code || (other != 0 && list[i].code == other)) return static_cast<unsigned>(i);
  }
  return std::nullopt;
}

}  // namespace params
