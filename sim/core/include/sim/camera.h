#pragma once
// The PTP responder core: one simulated camera that every front end (PTP/IP, USB link) drives
// through the same transport-neutral entry, one transaction at a time. Thread-safe.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/byte_source.h"
#include "sim/event_queue.h"
#include "sim/faults.h"
#include "sim/model.h"
#include "sim/object_store.h"
#include "sim/property_store.h"

namespace sim {

// The link a request came over: a camera hands out its live-view frames differently on each.
enum class LinkKind : uint8_t { Network, Usb };

struct Request {
  uint16_t code = 0;
  uint32_t transaction_id = 0;
  std::vector<uint32_t> params;  // at most 5
  std::vector<uint8_t> data;     // the data phase to the camera, if any
  LinkKind link = LinkKind::Network;
};

struct Response {
  uint16_t code = ptp::rc::OK;
  std::vector<uint32_t> params;
  std::shared_ptr<const ByteSource> data;  // the data phase from the camera; null: none
  FrameFault fault;

  static Response Code(uint16_t code) { return Response{code, {}, nullptr, {}}; }
  static Response Data(std::vector<uint8_t> bytes) { return Response{ptp::rc::OK, {}, MakeBytes(std::move(bytes)), {}}; }
};

enum class DataPhase : uint8_t { None, ToCamera, FromCamera };

// Acts on a property: on_set runs after the form checks, may change the value, act on the camera
// or refuse with a response code; on_get runs before a value or description is read.
struct PropertyBehaviour {
  std::function<uint16_t(struct CameraState&, PropertyModel&, PropValue&)> on_set;
  std::function<void(struct CameraState&, PropertyModel&)> on_get;
};

// What the camera was asked to do, in order: each accepted property write and each capture run
// (with the release code it ran with). Tests assert the sequences a host sent.
struct JournalEntry {
  enum class Kind : uint8_t { Write, Capture };
  Kind kind = Kind::Write;
  uint16_t code = 0;  // the property written, or the capture's release code
  PropValue value;    // the value written (empty for a capture; an extended capture: code 0, its 32-bit code)
  bool operator==(const JournalEntry&) const = default;
};

// Everything an operation or a behaviour may read and change; used under the camera's lock.
// An image the camera handed out whole (its last byte read), with what a host must have saved.
struct ServedImage {
  uint32_t handle = 0;
  std::string filename;
  uint64_t size = 0;
  std::string sha256;  // lower-case hex
  uint32_t times = 0;  // reads that reached the end
};

// A link's PTP session. Each link's connection opens its own and it ends with that connection: a
// camera reached on USB and on the network at once holds one on each, and either ending leaves the
// other open.
struct LinkSession {
  bool open = false;
  uint32_t id = 0;
};

struct CameraState {
  CameraConfig config;
  PropertyStore properties;
  ObjectStore objects;
  EventQueue* events = nullptr;
  std::map<uint16_t, PropertyBehaviour> property_behaviours;
  std::array<LinkSession, 2> sessions;  // by LinkKind
  bool open_capture = false;
  LinkKind live_view_link = LinkKind::Network;  // the link live view was started over
  std::optional<uint32_t> pending_object;  // announced by SendObjectInfo, waiting for SendObject
  LinkKind pending_object_link = LinkKind::Network;
  uint32_t captures = 0;
  uint32_t capture_folder = 0;  // where new images go on the first storage
  std::vector<uint16_t> operations_supported;
  std::vector<JournalEntry> journal;  // the newest kJournalLimit entries
  static constexpr size_t kJournalLimit = 10000;
  std::function<void(const JournalEntry&)> journal_listener;  // told of each entry as it is recorded
  void post_event(uint16_t code, std::vector<uint32_t> params, uint32_t transaction_id = 0);
  void record(JournalEntry entry);
  // Live view ends (terminated, session closed, link lost): frames not taken yet go with it.
  void end_live_view();
  LinkSession& session(LinkKind link) { return sessions[static_cast<size_t>(link)]; }
  const LinkSession& session(LinkKind link) const { return sessions[static_cast<size_t>(link)]; }
  // A link's session ends (CloseSession, the link closed): the live view and the transfer that
  // link started end with it; what the other link's host runs goes on.
  void end_session(LinkKind link);
};

struct OperationContext {
  CameraState& state;
  const Request& request;
  Hostility hostility;
  uint32_t param(size_t i) const { return i < request.params.size() ? request.params[i] : 0; }
};

using OperationHandler = std::function<Response(OperationContext&)>;

struct OperationSpec {
  DataPhase phase = DataPhase::None;
  bool needs_session = true;
  OperationHandler handler;
};

class Camera {
 public:
  explicit Camera(CameraConfig config = DefaultConfig());
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // The transport-neutral entry: one transaction in, its answer out.
  Response execute(const Request& request);
  // Which data phase a front end must expect or send for an operation code.
  DataPhase data_phase(uint16_t code) const;

  // Plug-ins: an operation handler per code, a behaviour per property code.
  void set_operation(uint16_t code, OperationSpec spec);
  // The handler now serving a code (to wrap it), or nullopt.
  std::optional<OperationSpec> operation(uint16_t code) const;
  void set_property_behaviour(uint16_t code, PropertyBehaviour behaviour);

  // Fault switches.
  void set_init_faults(InitFaults faults);
  InitFaults init_faults() const;
  enum class InitAnswer : uint8_t { Ack, Busy, Fail, WrongResponderId, Silence };
  // The answer to the next initialisation request (counts busy answers down); code for Fail.
  InitAnswer next_init_answer(uint32_t* fail_code);
  void add_fault(OperationFault fault);
  void clear_faults();
  // The operation faults still to meet a request (a counted one goes once it met its last).
  std::vector<OperationFault> pending_faults() const;

  // A link ended: a real camera forgets that link's session and what it had under way.
  void link_closed(LinkKind link);

  EventQueue& events() { return events_; }
  const CameraConfig& config() const { return state_.config; }

  // Inspection and set-up for tests.
  std::optional<PropValue> property_value(uint16_t code) const;
  bool set_property_value(uint16_t code, PropValue value);
  std::vector<uint32_t> object_handles() const;
  std::optional<StoredObject> object(uint32_t handle) const;
  uint32_t big_object_handle() const { return big_object_handle_; }
  // Whether a session is open on any link, or on the one given.
  bool session_open() const;
  bool session_open(LinkKind link) const;
  uint64_t transaction_count() const;
  uint64_t operation_count(uint16_t code) const;
  // The requests of an operation answered with anything but OK.
  uint64_t refusal_count(uint16_t code) const;
  std::optional<Request> last_request() const;
  std::vector<JournalEntry> journal() const;
  void clear_journal();
  // Every image served whole so far, in the order first served.
  std::vector<ServedImage> served_images() const;
  // Told of each image the first time it is served whole, under the camera's lock.
  void on_served(std::function<void(const ServedImage&)> listener);
  // Told of each journal entry as it is recorded, under the camera's lock.
  void on_journal(std::function<void(const JournalEntry&)> listener);
  // Runs f(CameraState&) under the camera's lock.
  template <class F>
  auto with_state(F&& f) {
    std::lock_guard lock(m_);
    return f(state_);
  }

 private:
  std::optional<OperationFault> take_fault(const Request& request, OperationFaultKind kind);
  void apply_frame_faults(const Request& request, Response& response);
  void note_served(const Request& request, const Response& response);

  mutable std::mutex m_;
  EventQueue events_;
  CameraState state_;
  std::map<uint16_t, OperationSpec> operations_;
  std::vector<uint16_t> operation_order_;
  InitFaults init_faults_;
  std::vector<OperationFault> faults_;
  uint64_t transactions_ = 0;
  std::map<uint16_t, uint64_t> operation_counts_;
  std::map<uint16_t, uint64_t> refusal_counts_;
  std::optional<Request> last_request_;
  uint32_t big_object_handle_ = 0;
  std::vector<ServedImage> served_;
  std::function<void(const ServedImage&)> served_listener_;
};

}  // namespace sim
