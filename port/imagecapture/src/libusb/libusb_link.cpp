/*
 * Runs a camera's USB transfers through the LibusbCalls seam and turns libusb's results into
 * LinkStatus values. An open handle is first claimed with claim_still_image_interface(), then
 * passed to make_libusb_link(), whose link owns it and gives up both interface and handle when
 * destroyed. Bulk and interrupt reads share read_in(), and the class requests that return no data
 * share control().
 */
#include "libusb/libusb_link.h"

#include <algorithm>

#include "port/imagecapture/ptp_container.h"

namespace port::ic {
namespace {

// Still-image class requests on the interface.
constexpr uint8_t kClassToInterface = 0x21;    // host to device, class request, interface recipient
constexpr uint8_t kClassFromInterface = 0xA1;  // device to host, class request, interface recipient
constexpr uint8_t kCancelRequest = 0x64;
constexpr uint8_t kDeviceResetRequest = 0x66;
constexpr uint8_t kGetDeviceStatusRequest = 0x67;
constexpr uint16_t kCancellationCode = 0x4001;
// The class requests take no time-out from their caller; each is given this one.
constexpr unsigned kControlTimeoutMs = 2000;
// libusb takes an int length: a longer read runs as several of whole packets below this.
constexpr std::size_t kMaxTransferBytes = std::size_t{1} << 30;

// libusb takes 0 as "no time-out"; a wait that has run out still tries for one millisecond.
unsigned int usb_timeout(int ms) { return ms <= 0 ? 1u : static_cast<unsigned int>(ms); }

class LibusbLink final : public UsbLink {
 public:
  LibusbLink(LibusbCalls& calls, libusb_device_handle* h, const StillImageInterface& e, int interval_ms)
      : calls_(calls), h_(h), e_(e), interval_ms_(std::max(interval_ms, 0)) {}
  ~LibusbLink() override {
    // The interface is released while the handle is still open. The link closes the handle, so
    // whoever made the link must not close it as well.
    calls_.release_interface(h_, e_.interface_number);
    calls_.close(h_);
  }
  LibusbLink(const LibusbLink&) = delete;
  LibusbLink& operator=(const LibusbLink&) = delete;

  std::size_t max_packet_size() const override { return e_.in_max_packet; }
  std::size_t out_max_packet_size() const override { return e_.out_max_packet; }
  int interrupt_interval_ms() const override { return interval_ms_; }

  LinkStatus bulk_out(std::span<const uint8_t> data, int timeout_ms) override {
    if (data.size() > kMaxTransferBytes) return LinkStatus::error;
    int done = 0;
    // libusb's signature has no const, but an OUT transfer only reads the data. An empty span
    // gives length 0, which goes out as a zero-length packet.
    const int r = calls_.bulk_transfer(h_, e_.bulk_out, const_cast<uint8_t*>(data.data()), static_cast<int>(data.size()),
                                       &done, usb_timeout(timeout_ms));
    // Success with fewer bytes than asked would leave the data cut short, so it counts as a
    // failure.
    if (r == LIBUSB_SUCCESS && static_cast<std::size_t>(done) != data.size()) return LinkStatus::error;
    return link_status_of(r);
  }

  LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    return read_in(e_.bulk_in, buf, received, timeout_ms, false);
  }

  LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    received = 0;
    if (!e_.interrupt_in) return LinkStatus::timeout;  // a camera without an event endpoint sends none
    return read_in(e_.interrupt_in, buf, received, timeout_ms, true);
  }

  LinkStatus clear_halt(Endpoint ep) override {
    const uint8_t address = ep == Endpoint::bulk_in ? e_.bulk_in : ep == Endpoint::bulk_out ? e_.bulk_out : e_.interrupt_in;
    // Address 0 means the camera has no such endpoint: nothing to clear, which is no failure.
    if (!address) return LinkStatus::ok;
    return link_status_of(calls_.clear_halt(h_, address));
  }

  LinkStatus cancel_transaction(uint32_t transaction_id) override {
    uint8_t data[6];
    write_u16(data, kCancellationCode);
    write_u32(data + 2, transaction_id);
    return control(kClassToInterface, kCancelRequest, data, sizeof data);
  }

  LinkStatus get_device_status(uint16_t& code) override {
    uint8_t data[32] = {};
    const int r = calls_.control_transfer(h_, kClassFromInterface, kGetDeviceStatusRequest, 0, interface_index(), data,
                                          sizeof data, kControlTimeoutMs);
    // A result of 0 or more is the count of bytes that arrived. The code sits in bytes 2 and 3, so
    // four bytes are the least that can hold it.
    if (r < 0) return link_status_of(r);
    if (r < 4) return LinkStatus::error;  // too short to carry its code
    code = read_u16(data + 2);
    return LinkStatus::ok;
  }

  LinkStatus reset_device() override { return control(kClassToInterface, kDeviceResetRequest, nullptr, 0); }

 private:
  uint16_t interface_index() const { return static_cast<uint16_t>(e_.interface_number); }

  LinkStatus control(uint8_t type, uint8_t request, uint8_t* data, uint16_t size) {
    const int r = calls_.control_transfer(h_, type, request, 0, interface_index(), data, size, kControlTimeoutMs);
    // A control transfer returns its byte count, so 6 for a cancel or 0 for a reset is success;
    // only negative values are errors.
    return r < 0 ? link_status_of(r) : LinkStatus::ok;
  }

  // One transfer ends when buf is full or a short packet arrives; one longer than libusb's int
  // runs as several in whole packets. A time-out reports the bytes that did arrive.
  LinkStatus read_in(uint8_t ep, std::span<uint8_t> buf, std::size_t& received, int timeout_ms, bool interrupt) {
    const std::size_t packet = std::max<std::size_t>(e_.in_max_packet, 1);
    // Rounded down to whole packets, so that a split read never asks for part of one: with
    // 1000-byte packets 1073741824 becomes 1073741000, with 512-byte packets it stays the same.
    const std::size_t limit = kMaxTransferBytes / packet * packet;
    received = 0;
    for (;;) {
      std::span<uint8_t> rest = buf.subspan(received);
      const int len = static_cast<int>(std::min(rest.size(), limit));
      int done = 0;
      const int r = interrupt ? calls_.interrupt_transfer(h_, ep, rest.data(), len, &done, usb_timeout(timeout_ms))
                              : calls_.bulk_transfer(h_, ep, rest.data(), len, &done, usb_timeout(timeout_ms));
      // Added before the result is checked, so bytes that came ahead of a time-out are still
      // reported. The clamp keeps received within buf.
      received += static_cast<std::size_t>(std::clamp(done, 0, len));
      if (r != LIBUSB_SUCCESS) return link_status_of(r);
      // A full piece with room left in buf means more may follow, so the loop reads on. An empty
      // buf ends here after one call.
      if (done < len || received == buf.size()) return LinkStatus::ok;
    }
  }

  LibusbCalls& calls_;
  libusb_device_handle* h_;
  StillImageInterface e_;
  int interval_ms_;
};

}  // namespace

// Takes result codes, not byte counts: a positive value would fall to the default and read as an
// error.
LinkStatus link_status_of(int r) {
  switch (r) {
    case LIBUSB_SUCCESS: return LinkStatus::ok;
    case LIBUSB_ERROR_TIMEOUT: return LinkStatus::timeout;
    case LIBUSB_ERROR_PIPE: return LinkStatus::stall;
    case LIBUSB_ERROR_NO_DEVICE: return LinkStatus::no_device;
    default: return LinkStatus::error;  // IO, OVERFLOW (more than the buffer held), and the rest
  }
}

int claim_still_image_interface(LibusbCalls& calls, libusb_device_handle* h, const StillImageInterface& itf) {
  int r = calls.claim_interface(h, itf.interface_number);
  if (r != LIBUSB_SUCCESS) return r;
  if (itf.alternate_setting != 0) {
    r = calls.set_interface_alt_setting(h, itf.interface_number, itf.alternate_setting);
    // The claim is undone when the setting fails, so a caller that gets an error holds no
    // interface; the handle stays open and remains the caller's.
    if (r != LIBUSB_SUCCESS) calls.release_interface(h, itf.interface_number);
  }
  return r;
}

std::unique_ptr<UsbLink> make_libusb_link(LibusbCalls& calls, libusb_device_handle* h, const StillImageInterface& itf,
                                          int interval_ms) {
  return std::make_unique<LibusbLink>(calls, h, itf, interval_ms);
}

}  // namespace port::ic
