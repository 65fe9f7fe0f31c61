#pragma once
// Settings of the USB transport, each with its default and an environment override; the one place
// for the maker's USB vendor id, which the SDK's detection puts into its enumeration request and
// the simulated camera presents.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace qln::usb {

inline constexpr uint32_t kDefaultVendorId = 0x2F7E;
inline constexpr int kDefaultTimeoutMs = 15000;        // every transaction and the session open
inline constexpr int kDefaultObjectTimeoutMs = 30000;  // GetObject

namespace detail {
// The environment value when it is a whole number in [min, max], else the default.
inline unsigned long env_number(const char* name, unsigned long fallback, unsigned long min, unsigned long max) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  errno = 0;
  const unsigned long n = std::strtoul(v, &end, 0);
  if (errno != 0 || *end != '\0' || n < min || n > max) return fallback;
  return n;
}
}  // namespace detail

// $CAPDECK_USB_VENDOR_ID (decimal or 0x-hex).
inline uint32_t VendorId() {
  return static_cast<uint32_t>(detail::env_number("CAPDECK_USB_VENDOR_ID", kDefaultVendorId, 1, 0xFFFF));
}
// $CAPDECK_USB_TIMEOUT_MS: how long a transaction (or the session open) may take.
inline int TransactionTimeoutMs() {
  return static_cast<int>(detail::env_number("CAPDECK_USB_TIMEOUT_MS", kDefaultTimeoutMs, 1, 3600000));
}
// $CAPDECK_USB_OBJECT_TIMEOUT_MS: how long a GetObject may take.
inline int ObjectTimeoutMs() {
  return static_cast<int>(detail::env_number("CAPDECK_USB_OBJECT_TIMEOUT_MS", kDefaultObjectTimeoutMs, 1, 3600000));
}

}  // namespace qln::usb
