#pragma once
// The maker's USB vendor id that detection puts into its enumeration request; its one place is
// the USB transport's settings.
#include <cstdint>

#if __has_include(<qln/usb_settings.h>)
#include <qln/usb_settings.h>
namespace front {
inline uint32_t UsbVendorId() { return qln::usb::VendorId(); }
}  // namespace front
#else
// Until the USB transport and its settings are built, no USB camera is asked for.
namespace front {
inline uint32_t UsbVendorId() { return 0; }
}  // namespace front
#endif
