#include "sim/camera.h"

#include <algorithm>
#include <stdexcept>

#include "operations.h"
#include "sim/sha256.h"

namespace sim {

namespace {
constexpr size_t kMaxParams = 5;
constexpr size_t kKeptRequestData = 64 * 1024;  // last_request() keeps at most this much data
constexpr uint32_t kDefaultExtraParams = 2;
constexpr uint32_t kDefaultOversizeBytes = 256;
constexpr uint32_t kDefaultLateAnswerMs = 1000;
}  // namespace

void CameraState::post_event(uint16_t code, std::vector<uint32_t> params, uint32_t transaction_id) {
  if (events) events->post(Event{code, transaction_id, std::move(params)});
}

void CameraState::record(JournalEntry entry) {
  if (journal.size() >= kJournalLimit) journal.erase(journal.begin());
  journal.push_back(std::move(entry));
  if (journal_listener) journal_listener(journal.back());
}

void CameraState::end_live_view() {
  open_capture = false;
  objects.remove_live_view_frames();
}

void CameraState::end_session(LinkKind link) {
  session(link) = {};
  if (open_capture && live_view_link == link) end_live_view();
  if (pending_object && pending_object_link == link) pending_object.reset();
}

Camera::Camera(CameraConfig config) {
  if (config.big_object_bytes > 0xFFFFFFFFull) throw std::invalid_argument("large object must fit a 32-bit size");
  state_.config = std::move(config);
  state_.events = &events_;
  for (auto& p : state_.config.properties) state_.properties.add(p);
  for (auto& s : state_.config.storages) state_.objects.add_storage(s);
  for (auto table : {StandardOperations(), VendorOperations()})
    for (const OperationRow& row : table) set_operation(row.code, OperationSpec{row.phase, row.needs_session, row.handler});
  big_object_handle_ = AddSampleContent(state_);
}

void Camera::set_operation(uint16_t code, OperationSpec spec) {
  std::lock_guard lock(m_);
  if (!operations_.count(code)) state_.operations_supported.push_back(code);
  operations_[code] = std::move(spec);
}

std::optional<OperationSpec> Camera::operation(uint16_t code) const {
  std::lock_guard lock(m_);
  auto it = operations_.find(code);
  if (it == operations_.end()) return std::nullopt;
  return it->second;
}

void Camera::set_property_behaviour(uint16_t code, PropertyBehaviour behaviour) {
  std::lock_guard lock(m_);
  state_.property_behaviours[code] = std::move(behaviour);
}

DataPhase Camera::data_phase(uint16_t code) const {
  std::lock_guard lock(m_);
  auto it = operations_.find(code);
  return it == operations_.end() ? DataPhase::None : it->second.phase;
}

std::optional<OperationFault> Camera::take_fault(const Request& request, OperationFaultKind kind) {
  const uint32_t first = request.params.empty() ? 0 : request.params[0];
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const OperationFault& f) {
    return f.kind == kind && (f.operation == 0 || f.operation == request.code) &&
           (f.parameter == 0 || f.parameter == first);
  });
  if (it == faults_.end()) return std::nullopt;
  OperationFault taken = *it;
  if (it->times > 0 && --it->times == 0) faults_.erase(it);
  return taken;
}

void Camera::apply_frame_faults(const Request& request, Response& r) {
  if (take_fault(request, OperationFaultKind::Silence)) r.fault.silence = true;
  if (take_fault(request, OperationFaultKind::CloseRequest)) r.fault.close_request = true;
  if (auto f = take_fault(request, OperationFaultKind::LateAnswer)) r.fault.delay_ms = f->value ? f->value : kDefaultLateAnswerMs;
  if (auto f = take_fault(request, OperationFaultKind::StaleAnswers)) r.fault.stale_answers = f->value ? f->value : 1;
  if (r.data) {
    if (auto f = take_fault(request, OperationFaultKind::Oversize)) r.fault.oversize_bytes = f->value ? f->value : kDefaultOversizeBytes;
    if (auto f = take_fault(request, OperationFaultKind::DropInData)) r.fault.drop_after_bytes = f->value;
    if (auto f = take_fault(request, OperationFaultKind::StallInData)) {
      r.fault.stall_after_bytes = f->value;
      r.fault.stall_ms = kDefaultLateAnswerMs;
    }
  }
  if (auto f = take_fault(request, OperationFaultKind::ExtraParams)) {
    const uint32_t extra = f->value ? f->value : kDefaultExtraParams;
    for (uint32_t i = 0; i < extra; ++i) r.params.push_back(0xE0000000u + i);
  }
}

Response Camera::execute(const Request& request) {
  std::lock_guard lock(m_);
  ++transactions_;
  ++operation_counts_[request.code];
  Request kept{request.code, request.transaction_id, request.params, {}};
  kept.data.assign(request.data.begin(), request.data.begin() + std::min(request.data.size(), kKeptRequestData));
  last_request_ = std::move(kept);

  Response r;
  auto it = operations_.find(request.code);
  if (request.params.size() > kMaxParams) {
    r = Response::Code(ptp::rc::ParameterNotSupported);
  } else if (take_fault(request, OperationFaultKind::Busy)) {
    r = Response::Code(ptp::rc::DeviceBusy);
  } else if (it == operations_.end()) {
    r = Response::Code(ptp::rc::OperationNotSupported);
  } else if (it->second.needs_session && !state_.session(request.link).open) {
    r = Response::Code(ptp::rc::SessionNotOpen);
  } else {
    Hostility hostility;
    hostility.counts = take_fault(request, OperationFaultKind::HostileCounts).has_value();
    hostility.strings = take_fault(request, OperationFaultKind::HostileStrings).has_value();
    OperationContext ctx{state_, request, hostility};
    try {
      r = it->second.handler(ctx);
    } catch (const std::exception&) {
      r = Response::Code(ptp::rc::GeneralError);
    }
  }
  if (r.code != ptp::rc::OK) {
    r.data.reset();
    ++refusal_counts_[request.code];
  }
  note_served(request, r);
  apply_frame_faults(request, r);
  return r;
}

void Camera::note_served(const Request& request, const Response& r) {
  if (r.code != ptp::rc::OK || !r.data) return;
  const bool whole = request.code == ptp::op::GetObject;
  if (!whole && request.code != ptp::op::VendorGetPartialObject) return;
  const uint32_t handle = request.params.empty() ? 0 : request.params[0];
  const StoredObject* o = state_.objects.find(handle);
  // A live-view frame is no picture a host saves.
  if (!o || !o->content || o->info.format == ptp::fmt::Association || IsLiveViewFrame(handle)) return;
  if (!whole) {
    // A piece counts once it reaches the object's end.
    const uint64_t offset = uint64_t{request.params.size() > 1 ? request.params[1] : 0} |
                            uint64_t{request.params.size() > 2 ? request.params[2] : 0} << 32;
    if (offset + r.data->size() != o->content->size()) return;
  }
  auto it = std::find_if(served_.begin(), served_.end(), [&](const ServedImage& s) { return s.handle == handle; });
  if (it == served_.end()) {
    served_.push_back({handle, o->info.filename, o->content->size(), Sha256Hex(*o->content), 0});
    it = served_.end() - 1;
    if (served_listener_) served_listener_(*it);
  }
  ++it->times;
}

void Camera::on_served(std::function<void(const ServedImage&)> listener) {
  std::lock_guard lock(m_);
  served_listener_ = std::move(listener);
}

void Camera::on_journal(std::function<void(const JournalEntry&)> listener) {
  std::lock_guard lock(m_);
  state_.journal_listener = std::move(listener);
}

std::vector<ServedImage> Camera::served_images() const {
  std::lock_guard lock(m_);
  return served_;
}

void Camera::set_init_faults(InitFaults faults) {
  std::lock_guard lock(m_);
  init_faults_ = faults;
}

InitFaults Camera::init_faults() const {
  std::lock_guard lock(m_);
  return init_faults_;
}

Camera::InitAnswer Camera::next_init_answer(uint32_t* fail_code) {
  std::lock_guard lock(m_);
  if (init_faults_.silence) return InitAnswer::Silence;
  if (init_faults_.busy_forever) return InitAnswer::Busy;
  if (init_faults_.busy_answers > 0) {
    --init_faults_.busy_answers;
    return InitAnswer::Busy;
  }
  if (init_faults_.fail_code != 0) {
    if (fail_code) *fail_code = init_faults_.fail_code;
    return InitAnswer::Fail;
  }
  if (init_faults_.wrong_responder_id) return InitAnswer::WrongResponderId;
  return InitAnswer::Ack;
}

void Camera::add_fault(OperationFault fault) {
  std::lock_guard lock(m_);
  faults_.push_back(fault);
}

std::vector<OperationFault> Camera::pending_faults() const {
  std::lock_guard lock(m_);
  return faults_;
}

void Camera::clear_faults() {
  std::lock_guard lock(m_);
  faults_.clear();
  init_faults_ = {};
}

void Camera::link_closed(LinkKind link) {
  std::lock_guard lock(m_);
  state_.end_session(link);
}

std::optional<PropValue> Camera::property_value(uint16_t code) const {
  std::lock_guard lock(m_);
  const PropertyModel* p = state_.properties.find(code);
  if (!p) return std::nullopt;
  return p->current;
}

bool Camera::set_property_value(uint16_t code, PropValue value) {
  std::lock_guard lock(m_);
  PropertyModel* p = state_.properties.find(code);
  if (!p) return false;
  p->Current(std::move(value));
  return true;
}

std::vector<uint32_t> Camera::object_handles() const {
  std::lock_guard lock(m_);
  return state_.objects.handles(ptp::kAllStorages, 0, 0);
}

std::optional<StoredObject> Camera::object(uint32_t handle) const {
  std::lock_guard lock(m_);
  const StoredObject* o = state_.objects.find(handle);
  if (!o) return std::nullopt;
  return *o;
}

bool Camera::session_open() const {
  std::lock_guard lock(m_);
  return std::any_of(state_.sessions.begin(), state_.sessions.end(), [](const LinkSession& s) { return s.open; });
}

bool Camera::session_open(LinkKind link) const {
  std::lock_guard lock(m_);
  return state_.session(link).open;
}

uint64_t Camera::transaction_count() const {
  std::lock_guard lock(m_);
  return transactions_;
}

uint64_t Camera::operation_count(uint16_t code) const {
  std::lock_guard lock(m_);
  auto it = operation_counts_.find(code);
  return it == operation_counts_.end() ? 0 : it->second;
}

uint64_t Camera::refusal_count(uint16_t code) const {
  std::lock_guard lock(m_);
  auto it = refusal_counts_.find(code);
  return it == refusal_counts_.end() ? 0 : it->second;
}

std::optional<Request> Camera::last_request() const {
  std::lock_guard lock(m_);
  return last_request_;
}

std::vector<JournalEntry> Camera::journal() const {
  std::lock_guard lock(m_);
  return state_.journal;
}

void Camera::clear_journal() {
  std::lock_guard lock(m_);
  state_.journal.clear();
}

}  // namespace sim
