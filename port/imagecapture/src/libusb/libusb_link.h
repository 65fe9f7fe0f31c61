#pragma once
// A still-image interface of a device opened with libusb, as the link the PTP container logic runs
// on: synchronous transfers through the call seam, libusb's results mapped to link statuses.
#include <memory>

#include "libusb/libusb_calls.h"
#include "libusb/still_image_interface.h"
#include "port/imagecapture/usb_link.h"

namespace port::ic {

// libusb's result of a transfer as a link status: a stall (PIPE), a device gone, a time-out; any
// other failure (IO, OVERFLOW, ...) is an error.
LinkStatus link_status_of(int libusb_result);

// Claims the interface on h and selects its alternate setting when that is not the first; a
// libusb result (0 on success), with the claim released again on failure.
int claim_still_image_interface(LibusbCalls& calls, libusb_device_handle* h, const StillImageInterface& itf);

// The link over h with the interface claimed; it releases the interface and closes h when it goes.
// interval_ms: the interrupt endpoint's polling interval at the device's speed.
std::unique_ptr<UsbLink> make_libusb_link(LibusbCalls& calls, libusb_device_handle* h, const StillImageInterface& itf,
                                          int interval_ms);

}  // namespace port::ic
