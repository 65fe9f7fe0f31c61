#include "sim/usb/usb_camera.h"

#include <algorithm>
#include <cstring>

#include "qln/usb_settings.h"

namespace sim::usb {
namespace {

constexpr uint32_t kLocationId = 0x14100000;
constexpr std::size_t kHighSpeedBulkPacket = 512;

std::vector<uint8_t> event_container(const Event& e) {
  const std::size_t n = std::min<std::size_t>(e.params.size(), 3);
  std::vector<uint8_t> c(12 + 4 * n);
  auto put32 = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) c[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, static_cast<uint32_t>(c.size()));
  c[4] = 4;
  c[6] = static_cast<uint8_t>(e.code);
  c[7] = static_cast<uint8_t>(e.code >> 8);
  put32(8, e.transaction_id);
  for (std::size_t i = 0; i < n; ++i) put32(12 + 4 * i, e.params[i]);
  return c;
}

// The core's data, followed by `extra` zero bytes when the camera oversends.
DataIn data_of(std::shared_ptr<const ByteSource> source, uint64_t extra) {
  DataIn d;
  const uint64_t own = source->size();
  d.size = own + extra;
  d.fill = [source, own](uint64_t offset, std::span<uint8_t> out) {
    const uint64_t inside = offset < own ? std::min<uint64_t>(own - offset, out.size()) : 0;
    if (inside) source->read(offset, out.first(static_cast<std::size_t>(inside)));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(), uint8_t{0});
  };
  return d;
}

}  // namespace

Identity DefaultIdentity(const Camera& camera) {
  Identity id;
  id.vendor_id = qln::usb::VendorId();
  id.product_id = camera.config().usb_product_id;
  id.location_id = kLocationId;
  id.name = camera.config().name;
  id.serial = camera.config().serial_number;
  id.max_packet = kHighSpeedBulkPacket;
  return id;
}

std::shared_ptr<UsbPtpDevice> MakeUsbCamera(Camera& camera, Identity identity) {
  auto device = std::make_shared<UsbPtpDevice>(std::move(identity), [&camera](const Request& r) {
    sim::Request request;
    request.code = r.code;
    request.transaction_id = r.transaction_id;
    request.params = r.params;
    request.data = r.data;
    request.link = sim::LinkKind::Usb;
    const Response response = camera.execute(request);
    Reply reply;
    reply.code = response.code;
    reply.params = response.params;
    reply.silent = response.fault.silence;
    if (response.data) reply.data = data_of(response.data, response.fault.oversize_bytes);
    if (response.fault.drop_after_bytes) reply.detach_after_bytes = *response.fault.drop_after_bytes;
    return reply;
  });
  // The interrupt endpoint's wait is the host's transfer time-out, real time on the wire: a host's
  // event reader waits there all along, and must not move a test's virtual clock by it.
  device->set_event_source([&camera](int timeout_ms) -> std::optional<std::vector<uint8_t>> {
    const auto e = camera.events().wait_real(std::chrono::milliseconds(std::max(timeout_ms, 0)));
    if (!e) return std::nullopt;
    return event_container(*e);
  });
  // Unplugged, the camera forgets its session and whatever was under way.
  device->on_detach([&camera] { camera.link_closed(sim::LinkKind::Usb); });
  // A device reset ends the session too: the host opens a new one.
  device->on_reset([&camera] { camera.link_closed(sim::LinkKind::Usb); });
  return device;
}

}  // namespace sim::usb
