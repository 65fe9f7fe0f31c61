#include "prop_data.h"

#include <algorithm>

namespace params {

void AddPropData(PropDataList& list, const PropData& data) {
  const auto same = [&](const PropData& e) {
    return e.code == data.code && (!IsSelectorKeyed(data.code) || e.subIndex == data.subIndex);
  };
  const auto it = std::find_if(list.begin(), list.end(), same);
  if (it != list.end()) list.erase(it);
  list.push_back(data);
}

void ReplacePendingValue(PropDataList& list, uint16_t code, int32_t value) {
  const bool pending = std::any_of(list.begin(), list.end(), [&](const PropData& e) { return e.code == code; });
  if (pending) AddPropData(list, {code, value, 0});
}

void DeletePropData(PropDataList& list, unsigned index) {
  if (index < list.size()) list.erase(list.begin() + index);
}

std::optional<unsigned> NewestPending(const PropDataList& list, uint16_t code, uint16_t other) {
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].code == code || (other != 0 && list[i].code == other)) return static_cast<unsigned>(i);
  }
  return std::nullopt;
}

}  // namespace params
