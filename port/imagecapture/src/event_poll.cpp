#include "port/imagecapture/event_poll.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "port/imagecapture/ptp_container.h"

namespace port::ic {
namespace {

constexpr std::size_t kEventBufferSize = 1024;  // a multiple of every interrupt packet size
// After the first read, a read that finds nothing waiting ends the poll at once.
constexpr int kFollowingReadMs = 1;

}  // namespace

LinkStatus poll_event_containers(UsbLink& link, int timeout_ms, const EventSink& sink) {
  std::array<uint8_t, kEventBufferSize> buf{};
  const int interval = std::max(link.interrupt_interval_ms(), 0);
  std::size_t held = 0;  // bytes of whole packets that do not make a whole container yet
  LinkStatus s = LinkStatus::timeout;
  for (int i = 0; i < kMaxEventTransfersPerPoll && held < buf.size(); ++i) {
    std::size_t got = 0;
    const int wait = std::max(i == 0 ? timeout_ms : kFollowingReadMs, interval);
    s = link.interrupt_in(std::span<uint8_t>(buf).subspan(held), got, wait);
    got = std::min(got, buf.size() - held);
    if (s == LinkStatus::stall) link.clear_halt(Endpoint::interrupt_in);
    // An event that exactly fills its packets sends no short packet, so its transfer ends only
    // when the time runs out; what arrived is still the event.
    const bool no_short_packet = s == LinkStatus::timeout && got > 0;
    if (s != LinkStatus::ok && !no_short_packet) return s;
    held += got;
    // One transfer may hold several containers (each before the last filled its packets).
    std::size_t pos = 0;
    while (held - pos >= kContainerHeaderSize) {
      const uint32_t length = read_u32(buf.data() + pos);
      if (length < kContainerHeaderSize || length > held - pos) break;
      sink(std::span<const uint8_t>(buf.data() + pos, length));
      pos += length;
    }
    if (!no_short_packet && pos < held) {
      // A short packet ended what is left: a container whose length field disagrees with what
      // arrived, handed on as it is for the receiver to judge.
      sink(std::span<const uint8_t>(buf.data() + pos, held - pos));
      pos = held;
    }
    std::memmove(buf.data(), buf.data() + pos, held - pos);
    held -= pos;
    if (no_short_packet && held == 0) s = LinkStatus::ok;
  }
  return s;
}

}  // namespace port::ic
