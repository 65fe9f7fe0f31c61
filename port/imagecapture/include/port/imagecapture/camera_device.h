#pragma once
// A USB camera as the device browser reports it: identity, a delegate, the PTP session, the PTP
// pass-through request with its completion, and PTP events. Requests complete on the calling
// thread before they return; while the session is open an event reader of the camera's own hands
// its events to the delegate as they arrive.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "port/imagecapture/device_source.h"
#include "port/imagecapture/event_reader.h"
#include "port/imagecapture/ptp_usb_transaction.h"

namespace port::ic {

enum class TransportType { usb, network };

class CameraDevice;

class CameraDeviceDelegate {
 public:
  virtual ~CameraDeviceDelegate() = default;
  virtual void didOpenSession(CameraDevice& device, bool error) = 0;
  virtual void didCloseSession(CameraDevice& device, bool error) = 0;
  // One event container from the interrupt endpoint, as received, on the camera's event reader
  // thread; the call must not wait for anything a request of this camera holds.
  virtual void didReceivePTPEvent(CameraDevice& device, std::span<const uint8_t> container) = 0;
};

// What a pass-through request hands to its completion; spans live for the completion call only.
struct PTPCompletion {
  std::span<const uint8_t> command;   // the command container sent
  std::span<const uint8_t> in_data;   // payload received into the caller's buffer; empty: no data phase
  std::size_t in_total = 0;           // payload bytes the camera announced (may exceed in_data)
  std::span<const uint8_t> response;  // the response container; empty when none arrived
  bool error = false;                 // the transfer failed or the camera answered out of protocol
  TransactionFailure failure = TransactionFailure::none;
  LinkStatus link_status = LinkStatus::ok;
  OpenFailure open_failure = OpenFailure::none;  // the camera could not be opened, and why
};

using PTPCompletionHandler = std::function<void(const PTPCompletion&)>;

class CameraDevice {
 public:
  CameraDevice(DeviceSource& source, std::string key, DeviceDescription description);
  ~CameraDevice();
  CameraDevice(const CameraDevice&) = delete;
  CameraDevice& operator=(const CameraDevice&) = delete;

  uint32_t usbVendorID() const { return description_.vendor_id; }
  uint32_t usbProductID() const { return description_.product_id; }
  uint32_t usbLocationID() const { return description_.location_id; }
  std::string name() const;
  std::string serialNumberString() const;
  // A camera first listed without its name and serial (it could not be opened then) gets them
  // once a scan can read them.
  void updateIdentity(const DeviceDescription& scanned);
  TransportType transportType() const { return TransportType::usb; }
  const std::string& key() const { return key_; }

  // A delegate replaced from another thread than the event reader's is no longer called once
  // this returns: an event being handed to it is waited for.
  void setDelegate(CameraDeviceDelegate* delegate);
  CameraDeviceDelegate* delegate() const;

  bool hasOpenSession() const;
  // Opens the still-image interface and the camera's PTP session (OpenSession, session id 1); a
  // camera that says its session is already open counts as open. Events the camera had waiting
  // from before are dropped, and the event reader starts. Ends in didOpenSession.
  void requestOpenSession(int timeout_ms);
  // Sends CloseSession when the camera is still there and stops the event reader; ends in
  // didCloseSession.
  void requestCloseSession(int timeout_ms);

  // Runs one transaction in the open session: command (a whole command container), out_data
  // (payload to the camera; data_out sends the phase even when it is empty), in_buffer (where
  // payload from the camera goes). Calls done before returning; without an open session the
  // completion reports an error, except for GetDeviceInfo. A transaction that ran out of time
  // has the camera brought back in step: after a device reset its session is opened again, and a
  // camera that cannot be brought back counts as lost at once.
  void requestSendPTPCommand(std::span<const uint8_t> command, std::span<const uint8_t> out_data,
                             std::span<uint8_t> in_buffer, int timeout_ms, const PTPCompletionHandler& done,
                             bool data_out = false);

  // True once a transfer found the device gone; the browser reports its removal at the next refresh.
  bool lost() const;
  // Why the last attempt to open the camera failed (none once it is open). A camera another
  // program holds or one the user may not open stays listed and is tried again at each request.
  OpenFailure openFailure() const;

 private:
  bool ensure_link();
  void note_open_failure() const;
  void note_status(LinkStatus s);
  bool open_session(int timeout_ms);
  void mark_lost();
  void start_events();
  void stop_events();
  void deliver_event(std::span<const uint8_t> container);

  DeviceSource& source_;
  const std::string key_;
  DeviceDescription description_;
  mutable std::mutex m_;  // held for a whole request
  std::shared_ptr<UsbLink> link_;  // shared with the event reader
  bool session_open_ = false;
  bool lost_ = false;
  OpenFailure open_failure_ = OpenFailure::none;
  std::unique_ptr<EventReader> reader_;
  // Readers stopped on the way (a session closed, a camera lost), joined when the device goes: a
  // stop may come from a request that the reader's delegate call is waiting behind.
  std::vector<std::unique_ptr<EventReader>> stopped_readers_;

  mutable std::mutex delegate_m_;
  std::condition_variable delegate_cv_;
  CameraDeviceDelegate* delegate_ = nullptr;
  int delivering_ = 0;  // event calls to the delegate in flight
};

}  // namespace port::ic
