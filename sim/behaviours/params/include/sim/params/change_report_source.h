#pragma once
// The camera's changed-property report, device property 0xD212: changes queue up here and each read
// of the report takes at most 200 of them, little-endian {i16 count, {u16 code, u32 value}...}.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/camera.h"

namespace sim::params {

class ChangeReportSource {
 public:
  static constexpr uint16_t kReportProperty = 0xD212;
  static constexpr uint16_t kResetNotice = 0xD17F;
  static constexpr uint16_t kNewObjectNotice = 0xD210;
  static constexpr size_t kMaxRecords = 200;

  // Adds the report property and its behaviour to the camera.
  explicit ChangeReportSource(Camera& camera);

  void Report(uint16_t code, int32_t value);
  // 5 the setup reset, 4 the menu reset.
  void ReportReset(int32_t kind) { Report(kResetNotice, kind); }
  // Captures a new image on the camera and announces it.
  void ReportNewImage();
  // The next read answers these bytes as they are (hostile or truncated reports).
  void AnswerNextWith(std::vector<uint8_t> bytes);

  size_t Pending() const;
  uint64_t Reads() const;
  // When each read came, in milliseconds of the process clock.
  std::vector<long long> ReadTimes() const;

 private:
  struct Record {
    uint16_t code;
    int32_t value;
  };
  struct Shared {
    mutable std::mutex mutex;
    std::deque<Record> queue;
    std::optional<std::vector<uint8_t>> raw;
    uint64_t reads = 0;
    std::vector<long long> times;
    std::vector<uint8_t> Take();
  };
  Camera& camera_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace sim::params
