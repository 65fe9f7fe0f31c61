#pragma once
// A small responder for the link tests: 0x9001 sends param-0 bytes of a counting pattern, 0x9002
// takes data and answers its size and byte sum, 0x1002/0x1003 open and close the session.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "sim/usb/usb_ptp_device.h"

namespace testlink {

inline uint8_t pattern(uint64_t i) { return static_cast<uint8_t>((i * 7 + (i >> 8)) & 0xFF); }

struct TestCamera {
  std::mutex m;
  std::vector<sim::usb::Request> seen;
  uint16_t open_answer = 0x2001;
  // With require_session, operations other than OpenSession need an open session (0x2003 else),
  // and a device reset ends it, as on a real camera.
  bool require_session = false;
  bool session_open = false;

  std::size_t seen_count(uint16_t code) {
    std::lock_guard<std::mutex> g(m);
    return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [&](const auto& r) { return r.code == code; }));
  }

  sim::usb::Reply answer(const sim::usb::Request& r) {
    std::lock_guard<std::mutex> g(m);
    seen.push_back(r);
    sim::usb::Reply out;
    if (require_session && !session_open && r.code != 0x1002) {
      out.code = 0x2003;
      return out;
    }
    switch (r.code) {
      case 0x1002:
        out.code = open_answer;
        session_open = open_answer == 0x2001;
        break;
      case 0x1003: break;
      case 0x9001: {
        sim::usb::DataIn d;
        d.size = r.params.empty() ? 0 : r.params[0];
        d.fill = [](uint64_t off, std::span<uint8_t> b) {
          for (std::size_t i = 0; i < b.size(); ++i) b[i] = pattern(off + i);
        };
        out.data = std::move(d);
        out.params = {0xAA};
        break;
      }
      case 0x9002: {
        uint32_t sum = 0;
        for (uint8_t b : r.data) sum += b;
        out.params = {static_cast<uint32_t>(r.data.size()), sum, r.has_data ? 1u : 0u};
        break;
      }
      default: out.code = 0x2005;
    }
    return out;
  }

  std::shared_ptr<sim::usb::UsbPtpDevice> device(std::size_t mps, std::string serial = "SN-1") {
    sim::usb::Identity id{0x1234, 0x02BF, 0x14100000, "KV0022 camera", std::move(serial), mps};
    auto d = std::make_shared<sim::usb::UsbPtpDevice>(id, [this](const sim::usb::Request& r) { return answer(r); });
    d->on_reset([this] {
      std::lock_guard<std::mutex> g(m);
      session_open = false;
    });
    return d;
  }
};

}  // namespace testlink
