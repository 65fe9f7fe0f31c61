#pragma once
// Runs one PTP transaction over a USB still-image link: the command container, an optional data
// phase to the camera, then the data phase from the camera (straight into the caller's buffer) and
// the response container. Zero-length packets end transfers that are a multiple of the packet size
// in both directions; a stalled endpoint is cleared before the failure is reported, except that a
// camera refusing the data phase by stalling the outgoing pipe has its response read and reported.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "port/imagecapture/ptp_container.h"
#include "port/imagecapture/usb_link.h"

namespace port::ic {

struct TransactionRequest {
  std::span<const uint8_t> command;   // a whole command container (type 1)
  std::span<const uint8_t> out_data;  // payload of the data phase to the camera
  std::span<uint8_t> in_data;         // payload from the camera lands here; the surplus is drained
  int timeout_ms = 15000;             // for the whole transaction
  bool data_out = false;              // a data phase to the camera even of zero bytes (implied by out_data)
};

enum class TransactionFailure {
  none,
  bad_request,  // the command container given is not one
  link,         // a transfer failed (see link_status)
  malformed,    // the camera sent something that is not a container of this transaction
  no_session,   // a pass-through request on a camera whose session is not open
};

struct TransactionResult {
  TransactionFailure failure = TransactionFailure::none;
  LinkStatus link_status = LinkStatus::ok;
  bool in_present = false;     // a data container came from the camera
  std::size_t in_received = 0; // payload bytes written into in_data
  std::size_t in_total = 0;    // payload bytes the camera announced
  std::array<uint8_t, 64> response{};  // the response container as received (cut at 64 bytes)
  std::size_t response_size = 0;

  bool ok() const { return failure == TransactionFailure::none; }
};

TransactionResult run_transaction(UsbLink& link, const TransactionRequest& request);

}  // namespace port::ic
