#pragma once
// The still-image interface (class 6, subclass 1, protocol 1) of a USB configuration and its
// endpoints, read from the configuration descriptor.
#include <libusb-1.0/libusb.h>

#include <cstddef>
#include <cstdint>

namespace port::ic {

struct StillImageInterface {
  int interface_number = -1;
  int alternate_setting = 0;  // selected after the claim when it is not the interface's first
  uint8_t bulk_in = 0, bulk_out = 0, interrupt_in = 0;  // endpoint addresses; 0: none
  std::size_t in_max_packet = 0;
  std::size_t out_max_packet = 0;
  uint8_t interrupt_interval = 0;  // bInterval of the interrupt endpoint, in the bus speed's units
};

// The first still-image setting of the configuration with both bulk endpoints (any alternate
// setting of any interface); false when there is none.
bool find_still_image_interface(const libusb_config_descriptor& config, StillImageInterface& out);

// An interrupt endpoint's polling interval in whole milliseconds (rounded up): bInterval frames of
// 1 ms at low and full speed, 2^(bInterval-1) microframes of 125 us above.
int polling_interval_ms(uint8_t b_interval, int speed);

}  // namespace port::ic
