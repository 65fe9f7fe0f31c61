#pragma once
// The libusb calls a still-image link makes on an open device, behind one seam: the product
// forwards them to libusb, a test answers them as a device on a bus would (stalls, time-outs with
// part of the data, a device gone), since this machine has no bus to try them on.
#include <libusb-1.0/libusb.h>

#include <cstdint>

namespace port::ic {

class LibusbCalls {
 public:
  virtual ~LibusbCalls() = default;
  virtual int bulk_transfer(libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length,
                            int* transferred, unsigned int timeout_ms) = 0;
  virtual int interrupt_transfer(libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length,
                                 int* transferred, unsigned int timeout_ms) = 0;
  virtual int control_transfer(libusb_device_handle* h, uint8_t request_type, uint8_t request, uint16_t value,
                               uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout_ms) = 0;
  virtual int clear_halt(libusb_device_handle* h, unsigned char endpoint) = 0;
  virtual int claim_interface(libusb_device_handle* h, int interface_number) = 0;
  virtual int set_interface_alt_setting(libusb_device_handle* h, int interface_number, int alternate_setting) = 0;
  virtual int release_interface(libusb_device_handle* h, int interface_number) = 0;
  virtual void close(libusb_device_handle* h) = 0;
};

// The calls of the real library.
LibusbCalls& system_libusb_calls();

}  // namespace port::ic
