#include "params/change_report.h"

namespace params {
namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

ChangeReport ParseChangeReport(const uint8_t* data, size_t received) {
  ChangeReport report;
  if (data == nullptr || received < 2) return report;
  report.declaredCount = ReadU16(data);
  if (report.declaredCount == 0) return report;

  const size_t present = (received - 2) / kChangeReportRecordSize;
  const size_t wanted = static_cast<size_t>(report.declaredCount);
  const size_t count = wanted < present ? wanted : present;
  report.truncated = count < wanted;
  report.records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = data + 2 + i * kChangeReportRecordSize;
    report.records.push_back({ReadU16(record), static_cast<int32_t>(ReadU32(record + 2))});
  }
  return report;
}

}  // namespace params
