#pragma once
// The camera address check of the preferences' connection tab: a dotted IPv4 address of exactly
// four numbers from 0 to 255 without leading zeros, at most 15 characters. Toolkit-free.
#include <cstddef>
#include <string>
#include <string_view>

class IPAddressTextValidator {
 public:
  // The address field's capacity, its terminating zero excluded.
  static constexpr std::size_t kMaxLength = 15;
  static bool validate(std::string_view text);
};

// The window's check: at most 15 characters and a valid address.
bool checkInputIPAddressText(std::string_view text);

// What typing leaves in the field: every character but digits and dots removed.
std::string FilterIPAddressText(std::string_view text);
