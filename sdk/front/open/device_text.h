#pragma once
// The device text of ZSDK_OpenEx: "IDEX:n" / "ENUM:n" name a row of the detected-device table,
// "V4IP:a.b.c.d" / "IPV4:a.b.c.d" a network camera by its address.
#include <cstdint>
#include <string>
#include <string_view>

namespace front {

struct DeviceText {
  enum class Kind { kIndex, kAddress, kUnknown };
  Kind kind = Kind::kUnknown;
  long index = 0;       // kIndex
  std::string address;  // kAddress; empty when the text has no field after the colon
};

DeviceText ParseDeviceText(std::string_view text);

// Field number `index` (from 0) of the text split at `separator`; false when there is none.
bool GetField(std::string_view text, char separator, int index, std::string& out);

// An IPv4 address held with its first number in the lowest byte (network order in memory).
std::string DottedAddress(uint32_t address);        // "192.168.0.10"
std::string ZeroPaddedAddress(uint32_t address);    // "192.168.000.010"

}  // namespace front
