#pragma once
// The maker's USB vendor id: the one place for it, a setting with its default. The SDK's detection
// puts it into its enumeration request, the USB transport and the simulated camera match it.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace qln {

inline constexpr uint32_t kDefaultVendorId = 0x2F7E;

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

}  // namespace qln
