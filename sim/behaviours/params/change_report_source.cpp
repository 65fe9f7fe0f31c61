/*
 * Answers reads of the report property from a queue that tests fill. Each read runs Take, which
 * drains up to kMaxRecords records into a fresh byte block, or hands out a prepared answer
 * instead. Queue, prepared answer and read statistics sit in one shared state under its mutex.
 */
#include "sim/params/change_report_source.h"

#include "port/clock.h"

namespace sim::params {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::vector<uint8_t> ChangeReportSource::Shared::Take() {
  std::lock_guard<std::mutex> lock(mutex);
  ++reads;
  times.push_back(port::now_ms());
  // A prepared answer goes out once and leaves the queued records for the next read; it still
  // counts in `reads` and `times`.
  if (raw) {
    std::vector<uint8_t> bytes = std::move(*raw);
    // Moving the bytes out leaves the optional engaged, so without the reset later reads would
    // take this branch again.
    raw.reset();
    return bytes;
  }
  // Records beyond the limit stay queued, in order, for later reads.
  const size_t n = queue.size() < kMaxRecords ? queue.size() : kMaxRecords;
  std::vector<uint8_t> bytes;
  // The count leads, low byte first, then six bytes a record: one record of code 0xD20E and value
  // 1 gives 01 00 0E D2 01 00 00 00, an empty queue 00 00.
  Put16(bytes, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    Put16(bytes, queue.front().code);
    Put32(bytes, static_cast<uint32_t>(queue.front().value));
    queue.pop_front();
  }
  return bytes;
}

ChangeReportSource::ChangeReportSource(Camera& camera) : camera_(camera), shared_(std::make_shared<Shared>()) {
  camera.with_state([](CameraState& state) {
    state.properties.add(PropertyModel::Raw(kReportProperty, false, {0, 0}));
    return 0;
  });
  // The behaviour captures the shared state, not `this`, so it can outlast this object.
  std::shared_ptr<Shared> shared = shared_;
  camera.set_property_behaviour(kReportProperty,
                                {nullptr, [shared](CameraState&, PropertyModel& p) { p.current = shared->Take(); }});
}

void ChangeReportSource::Report(uint16_t code, int32_t value) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queue.push_back({code, value});
}

void ChangeReportSource::ReportNewImage() {
  Request capture;
  capture.code = ptp::op::InitiateCapture;
  capture.transaction_id = 0x7FFFFFF0;
  capture.params = {0, 0};
  // The camera's own shot, taken within whichever link's session is open.
  capture.link = camera_.session_open(LinkKind::Usb) ? LinkKind::Usb : LinkKind::Network;
  camera_.execute(capture);
  Report(kNewObjectNotice, 1);
}

// A second call before the next read replaces the first answer.
void ChangeReportSource::AnswerNextWith(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->raw = std::move(bytes);
}

size_t ChangeReportSource::Pending() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->queue.size();
}

std::vector<long long> ChangeReportSource::ReadTimes() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->times;
}

uint64_t ChangeReportSource::Reads() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->reads;
}

}  // namespace sim::params
