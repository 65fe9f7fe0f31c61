#pragma once
// Turns the change list into SDK property records. Works on a copy of the list and hands the emptied
// copy back only when every change was converted: a converter error leaves the caller's list as it
// was, so no change is lost, and the records beyond the block's room stay queued for the next drain.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "changed/family_command_tables.h"
#include "core/sdk_property.h"

namespace commands {

// Converter of one row: takes the entries it uses out of the list and fills the record; its result is
// an SDK error number. `extra` is the record after this one, for converters that fill two (aperture).
template <class Entry>
using ChangeConverter = std::function<uint32_t(PropConverter, std::vector<Entry>&, SDK_PROPERTY& record,
                                               SDK_PROPERTY* extra)>;

// The selector converter: the first entry's selector and value, the entry removed.
template <class Entry>
uint32_t SelectorToRecord(std::vector<Entry>& list, SDK_PROPERTY& record) {
  if (list.empty()) return 0;
  const SelectorRow* row = FindSelector(list.front().code);
  if (!row) return 0;
  record.value[0] = row->selector;
  record.value[1] = static_cast<int32_t>(list.front().value);
  list.erase(list.begin());
  return 0;
}

// Entry needs members `code` (u16) and `value` (int32). `convert` is called for rows with a converter
// other than Selector; for the aperture row it also fills `extra`, the record after this one.
template <class Entry>
uint32_t DrainChanges(std::vector<Entry>& list, SDK_CHANGEDPROPERTY& out, const ChangeConverter<Entry>& convert) {
  std::memset(&out, 0, sizeof out);
  std::vector<Entry> work = list;
  size_t n = 0;
  while (!work.empty() && n < kChangedPropertyCapacity) {
    const Entry first = work.front();
    const PropCodeRow* row = FindPropCodeRow(first.code);
    if (!row) {
      work.erase(work.begin());
      continue;
    }
    // The aperture change fills two records; keep it for the next drain when only one slot is left.
    if (row->converter == PropConverter::FNumber && n + 2 > kChangedPropertyCapacity) break;
    SDK_PROPERTY& record = out.property[n];
    record.apiCode = static_cast<long>(row->apiCode);
    uint32_t err = 0;
    const size_t before = work.size();
    SDK_PROPERTY* extra = nullptr;
    if (row->converter == PropConverter::None) {
      record.value[0] = static_cast<int32_t>(first.value);
      work.erase(work.begin());
    } else if (row->converter == PropConverter::Selector) {
      err = SelectorToRecord(work, record);
    } else {
      extra = row->converter == PropConverter::FNumber ? &out.property[n + 1] : nullptr;
      err = convert ? convert(row->converter, work, record, extra) : 0;
    }
    // A converter that took nothing must not stall the drain on the same entry.
    if (err == 0 && work.size() == before) work.erase(work.begin());
    if (err == 0 && extra) ++n;
    if (err != 0) {
      std::memset(&out, 0, sizeof out);
      return err;
    }
    ++n;
  }
  out.count = static_cast<uint16_t>(n);
  list = std::move(work);
  return 0;
}

}  // namespace commands
