/*
 * Forwards each call of the seam to the matching libusb function, unchanged. It holds no state and
 * translates no result: callers get libusb's own codes and turn them into a LinkStatus themselves.
 */
#include "libusb/libusb_calls.h"

namespace port::ic {
namespace {

class SystemCalls final : public LibusbCalls {
 public:
  int bulk_transfer(libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length, int* transferred,
                    unsigned int timeout_ms) override {
    return libusb_bulk_transfer(h, endpoint, data, length, transferred, timeout_ms);
  }
  int interrupt_transfer(libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length,
                         int* transferred, unsigned int timeout_ms) override {
    return libusb_interrupt_transfer(h, endpoint, data, length, transferred, timeout_ms);
  }
  // Unlike the bulk and interrupt calls, success returns the number of bytes moved rather than 0;
  // errors are negative.
  int control_transfer(libusb_device_handle* h, uint8_t request_type, uint8_t request, uint16_t value, uint16_t index,
                       unsigned char* data, uint16_t length, unsigned int timeout_ms) override {
    return libusb_control_transfer(h, request_type, request, value, index, data, length, timeout_ms);
  }
  int clear_halt(libusb_device_handle* h, unsigned char endpoint) override { return libusb_clear_halt(h, endpoint); }
  int claim_interface(libusb_device_handle* h, int interface_number) override {
    return libusb_claim_interface(h, interface_number);
  }
  int set_interface_alt_setting(libusb_device_handle* h, int interface_number, int alternate_setting) override {
    return libusb_set_interface_alt_setting(h, interface_number, alternate_setting);
  }
  int release_interface(libusb_device_handle* h, int interface_number) override {
    return libusb_release_interface(h, interface_number);
  }
  void close(libusb_device_handle* h) override { libusb_close(h); }
};

}  // namespace

LibusbCalls& system_libusb_calls() {
  // Built at the first call, which the language makes thread-safe, and kept until the program
  // exits, so links can hold on to the reference.
  static SystemCalls calls;
  return calls;
}

}  // namespace port::ic
