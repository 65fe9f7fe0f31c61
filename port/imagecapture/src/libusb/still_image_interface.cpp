/*
 * Picks the alternate setting a PTP link can run on and turns an interrupt endpoint's bInterval
 * into milliseconds. The search builds a fresh candidate for each setting and copies it to the
 * caller only once both bulk endpoints are usable, so a failed search leaves the caller's struct
 * as it was. The interval it records stays raw, because converting it needs the device's speed,
 * which the descriptor does not hold.
 */
#include "libusb/still_image_interface.h"

#include <algorithm>

namespace port::ic {
namespace {

constexpr uint8_t kStillImageClass = 6;
constexpr uint8_t kStillImageSubclass = 1;
constexpr uint8_t kStillImageProtocol = 1;
// wMaxPacketSize carries the size in its low eleven bits (the bits above count extra transactions).
constexpr uint16_t kPacketSizeMask = 0x7FF;

bool is_still_image(const libusb_interface_descriptor& d) {
  return d.bInterfaceClass == kStillImageClass && d.bInterfaceSubClass == kStillImageSubclass &&
         d.bInterfaceProtocol == kStillImageProtocol;
}

}  // namespace

bool find_still_image_interface(const libusb_config_descriptor& config, StillImageInterface& out) {
  if (!config.interface) return false;
  for (int i = 0; i < config.bNumInterfaces; ++i) {
    const libusb_interface& itf = config.interface[i];
    if (!itf.altsetting) continue;
    for (int a = 0; a < itf.num_altsetting; ++a) {
      const libusb_interface_descriptor& d = itf.altsetting[a];
      // A setting that counts endpoints but has no array is passed over, so the loop below can
      // index freely.
      if (!is_still_image(d) || (d.bNumEndpoints > 0 && !d.endpoint)) continue;
      StillImageInterface e;
      e.interface_number = d.bInterfaceNumber;
      e.alternate_setting = d.bAlternateSetting;
      for (int k = 0; k < d.bNumEndpoints; ++k) {
        const libusb_endpoint_descriptor& ep = d.endpoint[k];
        const int type = ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
        // For example 0x1400 & 0x7FF gives 0x400, a packet of 1024 bytes.
        const std::size_t packet = ep.wMaxPacketSize & kPacketSizeMask;
        // Address 0 means not found yet, so the first endpoint of each kind wins.
        if (type == LIBUSB_TRANSFER_TYPE_BULK && in && !e.bulk_in) {
          e.bulk_in = ep.bEndpointAddress;
          e.in_max_packet = packet;
        } else if (type == LIBUSB_TRANSFER_TYPE_BULK && !in && !e.bulk_out) {
          e.bulk_out = ep.bEndpointAddress;
          e.out_max_packet = packet;
        } else if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && in && !e.interrupt_in) {
          e.interrupt_in = ep.bEndpointAddress;
          e.interrupt_interval = ep.bInterval;
        }
      }
      // The interrupt endpoint is optional; a zero packet size would leave a bulk pipe unusable.
      if (e.bulk_in && e.bulk_out && e.in_max_packet && e.out_max_packet) {
        out = e;
        return true;
      }
    }
  }
  return false;
}

int polling_interval_ms(uint8_t b_interval, int speed) {
  if (b_interval == 0) return 0;
  if (speed == LIBUSB_SPEED_LOW || speed == LIBUSB_SPEED_FULL || speed == LIBUSB_SPEED_UNKNOWN) return b_interval;
  // The clamp keeps the shift within 0 to 15, whatever the descriptor says.
  const int exponent = std::clamp<int>(b_interval, 1, 16) - 1;
  const long microframes = 1L << exponent;
  // Rounds up: bInterval 4 is 8 microframes, 15 / 8 = 1 ms; bInterval 5 is 16, 23 / 8 = 2 ms.
  return static_cast<int>((microframes + 7) / 8);
}

}  // namespace port::ic
