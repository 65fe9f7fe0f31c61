#pragma once
// The camera's changed-property report (device property 0xD212): an unsigned 16-bit record count
// followed by {u16 property code, u32 value} records, little-endian like every other PTP dataset.
// The one reader of the report for the core's and the front's polling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace params {

inline constexpr uint16_t kChangeReportProperty = 0xD212;
inline constexpr size_t kChangeReportBufferSize = 1202;
inline constexpr size_t kChangeReportRecordSize = 6;
inline constexpr size_t kChangeReportMaxRecords = (kChangeReportBufferSize - 2) / kChangeReportRecordSize;

struct ChangeRecord {
  uint16_t code;
  int32_t value;
};

struct ChangeReport {
  uint16_t declaredCount = 0;         // the count as the camera sent it
  std::vector<ChangeRecord> records;  // the records that really arrived, at most the declared count
  bool truncated = false;             // the camera declared more records than it sent
};

// Reads only the `received` bytes: a count beyond the records present is cut to those present
// (marked truncated), and fewer than two bytes give an empty report.
ChangeReport ParseChangeReport(const uint8_t* data, size_t received);

}  // namespace params
