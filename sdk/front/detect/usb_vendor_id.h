#pragma once
// The maker's USB vendor id that detection puts into its enumeration request; its one place is
// the USB transport's settings (a setting with its default).
#include <cstdint>

#include <qln/usb_settings.h>

namespace front {
inline uint32_t UsbVendorId() { return qln::usb::VendorId(); }
}  // namespace front
