#pragma once
// The device side of a USB still-image interface: containers assembled from bulk-out transfers,
// answers sent as packets of the endpoint's size (a zero-length packet after a container that
// fills its last packet), events on the interrupt endpoint, and the faults a real camera shows on
// the wire. What the camera answers comes from a responder, so the device is independent of the
// camera behind it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sim::usb {

enum class Status { ok, timeout, stall, no_device, error };
enum class Endpoint { bulk_in, bulk_out, interrupt_in };

struct Request {
  uint16_t code = 0;
  uint32_t transaction_id = 0;
  std::vector<uint32_t> params;
  bool has_data = false;         // a data phase came from the host
  std::vector<uint8_t> data;
};

// Data the camera sends; produced piecewise so a large object is never held whole.
struct DataIn {
  uint64_t size = 0;
  std::function<void(uint64_t offset, std::span<uint8_t> out)> fill;
  static DataIn bytes(std::vector<uint8_t> b);
};

struct Reply {
  uint16_t code = 0x2001;
  std::vector<uint32_t> params;
  std::optional<DataIn> data;  // a data phase to the host
  bool silent = false;                          // the camera never answers this one
  std::optional<uint64_t> detach_after_bytes;   // unplugged after this many bytes of the data phase
};

using Responder = std::function<Reply(const Request&)>;
// Events of the camera behind the device, waited for up to timeout_ms: a whole event container.
using EventSource = std::function<std::optional<std::vector<uint8_t>>(int timeout_ms)>;

struct Identity {
  uint32_t vendor_id = 0;
  uint32_t product_id = 0;
  uint32_t location_id = 0;
  std::string name;
  std::string serial;
  std::size_t max_packet = 512;
};

// Wire faults; each applies to the operation code given (0: every operation).
struct Faults {
  uint16_t silent_op = 0;            // never answer this operation
  uint16_t stall_op = 0;             // stall the bulk-in endpoint instead of answering (once)
  int delay_ms = 0;                  // hold every answer this long
  uint16_t delay_op = 0;             // ... only for this operation (0: all)
  bool omit_zero_length_packet = false;
  uint64_t detach_after_in_bytes = 0;  // detach once this many data bytes went out (0: never)
  bool response_length_mismatch = false;  // the response's length field disagrees with its size
  bool response_wrong_type = false;       // the response comes as an event container
  bool echo_wrong_code = false;           // the response names another operation
  uint32_t data_length_excess = 0;        // the data container's length field claims this much more than it carries
  uint16_t refuse_data_op = 0;            // stall the bulk-out pipe at this operation's data phase ...
  uint16_t refuse_data_code = 0x201D;     // ... and answer this code once the host clears the halt
  uint64_t hold_after_in_bytes = 0;       // stop sending after this many data bytes, until a cancel or reset (once)
  bool busy_until_reset = false;          // after a cancel the status stays busy until a device reset
  bool never_ready = false;               // after a cancel the status stays busy, through a device reset too
};

class UsbPtpDevice {
 public:
  UsbPtpDevice(Identity identity, Responder responder);
  ~UsbPtpDevice();
  UsbPtpDevice(const UsbPtpDevice&) = delete;
  UsbPtpDevice& operator=(const UsbPtpDevice&) = delete;

  const Identity& identity() const { return identity_; }
  void set_faults(const Faults& f);
  void queue_event(uint16_t code, std::vector<uint32_t> params);
  void queue_raw_event(std::vector<uint8_t> container);  // exactly these bytes on the interrupt endpoint
  // Where interrupt-endpoint reads wait when no event is queued here.
  void set_event_source(EventSource source);

  // The host's transfers. Each blocks at most timeout_ms (waiting for an answer) or until detach.
  Status host_bulk_out(std::span<const uint8_t> data);
  Status host_bulk_in(std::size_t capacity, std::vector<uint8_t>& out, int timeout_ms);
  Status host_interrupt_in(std::size_t capacity, std::vector<uint8_t>& out, int timeout_ms);
  Status host_clear_halt(Endpoint ep);
  // Still-image class requests: cancel a transaction, the device status (its response code), reset.
  Status host_cancel(uint32_t transaction_id);
  Status host_device_status(uint16_t& code);
  Status host_device_reset();

  // Unplugs the device: every transfer from now on, and every one waiting, ends in no_device.
  void detach();
  bool detached() const;
  // Adds a listener called once when the device detaches (the bus drops it from its list, the
  // camera behind it ends its session).
  void on_detach(std::function<void()> f);
  // Adds a listener called at every device reset (the camera behind it ends its session, as a
  // reset camera does).
  void on_reset(std::function<void()> f);

  // Counters for tests.
  uint64_t data_bytes_sent() const;
  std::size_t transactions() const;
  std::size_t zero_length_packets_from_host() const;
  std::size_t halts_cleared() const;
  std::size_t cancels() const;
  std::size_t resets() const;

 private:
  struct Outgoing {
    std::vector<uint8_t> header;  // a whole small container, or the header of a data container
    DataIn body;                  // payload after the header (data containers)
    uint64_t length = 0;          // header + body
    uint64_t pos = 0;
    bool is_data = false;
    bool zero_length_pending = false;
  };

  void take_out_container(std::vector<uint8_t> c);
  void execute_pending();
  void queue_reply(const Request& req, Reply reply);
  bool answer_ready(std::unique_lock<std::mutex>& lock, int timeout_ms);
  void detach_locked();

  const Identity identity_;
  Responder responder_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  Faults faults_;
  std::vector<uint8_t> out_buffer_;     // bytes of an incomplete container from the host
  std::optional<Request> pending_;      // a command waiting to see whether a data phase follows
  std::deque<Outgoing> in_queue_;
  std::chrono::steady_clock::time_point answer_at_{};
  bool stalled_ = false;
  bool out_stalled_ = false;  // the data phase was refused; the response waits for the clear-halt
  bool holding_ = false;      // sending stopped half-way (hold_after_in_bytes) until a cancel or reset
  bool hold_used_ = false;
  bool busy_ = false;         // cancelled and waiting for a reset (busy_until_reset)
  std::size_t cancels_ = 0;
  std::size_t resets_ = 0;
  bool stall_used_ = false;
  std::deque<std::vector<uint8_t>> events_;
  bool detached_ = false;
  std::vector<std::function<void()>> on_detach_;
  std::vector<std::function<void()>> on_reset_;
  EventSource event_source_;
  uint64_t detach_at_bytes_ = 0;  // from a reply: the data byte count at which the device leaves
  uint64_t data_bytes_sent_ = 0;
  std::size_t transactions_ = 0;
  std::size_t host_zlps_ = 0;
  std::size_t halts_cleared_ = 0;
};

}  // namespace sim::usb
