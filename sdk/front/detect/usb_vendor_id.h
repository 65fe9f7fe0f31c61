#pragma once
// The maker's USB vendor id that detection puts into its enumeration request; its one place is
// the transport interface's setting (with its default).
#include <cstdint>

#include <qln/vendor_id.h>

namespace front {
inline uint32_t UsbVendorId() { return qln::VendorId(); }
}  // namespace front
