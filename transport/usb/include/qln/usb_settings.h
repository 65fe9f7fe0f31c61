#pragma once
// Settings of the USB transport, each with its default and an environment override. The maker's
// USB vendor id has its one place in <qln/vendor_id.h>, which the SDK reads as well.
#include <cstdint>

#include "qln/vendor_id.h"

namespace qln::usb {

using qln::kDefaultVendorId;
using qln::VendorId;
namespace detail = qln::detail;

inline constexpr int kDefaultTimeoutMs = 15000;        // every transaction and the session open
inline constexpr int kDefaultObjectTimeoutMs = 30000;  // GetObject
// $CAPDECK_USB_TIMEOUT_MS: how long a transaction (or the session open) may take.
inline int TransactionTimeoutMs() {
  return static_cast<int>(detail::env_number("CAPDECK_USB_TIMEOUT_MS", kDefaultTimeoutMs, 1, 3600000));
}
// $CAPDECK_USB_OBJECT_TIMEOUT_MS: how long a GetObject may take.
inline int ObjectTimeoutMs() {
  return static_cast<int>(detail::env_number("CAPDECK_USB_OBJECT_TIMEOUT_MS", kDefaultObjectTimeoutMs, 1, 3600000));
}

}  // namespace qln::usb
