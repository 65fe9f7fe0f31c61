#pragma once
// Reads the event containers waiting on a link's interrupt endpoint and hands each on as received.
#include <cstdint>
#include <functional>
#include <span>

#include "port/imagecapture/usb_link.h"

namespace port::ic {

using EventSink = std::function<void(std::span<const uint8_t> container)>;

// Events waiting at one poll are read in one go, but a chattering endpoint cannot hold the caller
// forever: at most this many transfers a poll.
inline constexpr int kMaxEventTransfersPerPoll = 32;

// One poll: the first read waits up to timeout_ms (never less than the endpoint's polling interval,
// which a shorter wait could not see answered); the reads after it take what is already there.
// Returns the status of the read that ended the poll: timeout when nothing more came, the failure
// otherwise (a stalled endpoint has been cleared).
LinkStatus poll_event_containers(UsbLink& link, int timeout_ms, const EventSink& sink);

}  // namespace port::ic
