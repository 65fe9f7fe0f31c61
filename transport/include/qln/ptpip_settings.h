#pragma once
// Settings of the network transport that the camera side must agree on. Each has the default the
// cameras use and an environment override, read at each use, so tests (and the simulated camera,
// which reads the same settings) can run several cameras side by side.
//   CAPDECK_PTPIP_INITIATOR_ID / CAPDECK_PTPIP_RESPONDER_ID   32 hex digits
//   CAPDECK_PTPIP_PORT (15740), CAPDECK_DISCOVERY_PORT (51562), CAPDECK_NOTIFY_PORT (51560)
//   CAPDECK_DISCOVERY_INTERFACES  comma-separated interface name prefixes ("en,eth,wl")
//   CAPDECK_NOTIFY_WINDOW_MS      how long discovery listens for notifies (5000)
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace qln {

using PtpIpIdentifier = std::array<uint8_t, 16>;

inline constexpr PtpIpIdentifier kDefaultInitiatorId = {0x43, 0x44, 0x4B, 0x48, 0x4F, 0x53, 0x54, 0x2D,
                                                        0x49, 0x4E, 0x49, 0x54, 0x30, 0x30, 0x30, 0x31};
inline constexpr PtpIpIdentifier kDefaultResponderId = {0x43, 0x44, 0x4B, 0x43, 0x41, 0x4D, 0x2D, 0x52,
                                                        0x45, 0x53, 0x50, 0x4F, 0x4E, 0x44, 0x30, 0x31};
inline constexpr uint16_t kDefaultPtpIpPort = 15740;
inline constexpr uint16_t kDefaultDiscoveryPort = 51562;
inline constexpr uint16_t kDefaultNotifyPort = 51560;
inline constexpr const char* kDefaultInterfacePrefixes = "en,eth,wl";
inline constexpr uint32_t kDefaultNotifyWindowMs = 5000;

inline std::optional<PtpIpIdentifier> ParseIdentifier(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  PtpIpIdentifier id{};
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < 16; ++i) {
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    id[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return id;
}

inline PtpIpIdentifier IdentifierSetting(const char* env, const PtpIpIdentifier& fallback) {
  const char* v = std::getenv(env);
  if (!v) return fallback;
  return ParseIdentifier(v).value_or(fallback);
}

inline uint16_t PortSetting(const char* env, uint16_t fallback) {
  const char* v = std::getenv(env);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  unsigned long n = std::strtoul(v, &end, 10);
  if (*end != '\0' || n == 0 || n > 65535) return fallback;
  return static_cast<uint16_t>(n);
}

inline PtpIpIdentifier InitiatorId() { return IdentifierSetting("CAPDECK_PTPIP_INITIATOR_ID", kDefaultInitiatorId); }
inline PtpIpIdentifier ResponderId() { return IdentifierSetting("CAPDECK_PTPIP_RESPONDER_ID", kDefaultResponderId); }
inline uint16_t PtpIpPort() { return PortSetting("CAPDECK_PTPIP_PORT", kDefaultPtpIpPort); }
inline uint16_t DiscoveryPort() { return PortSetting("CAPDECK_DISCOVERY_PORT", kDefaultDiscoveryPort); }
inline uint16_t NotifyPort() { return PortSetting("CAPDECK_NOTIFY_PORT", kDefaultNotifyPort); }
inline uint32_t NotifyWindowMs() {
  const char* v = std::getenv("CAPDECK_NOTIFY_WINDOW_MS");
  if (!v || !*v) return kDefaultNotifyWindowMs;
  char* end = nullptr;
  unsigned long n = std::strtoul(v, &end, 10);
  if (*end != '\0' || n == 0 || n > 600000) return kDefaultNotifyWindowMs;
  return static_cast<uint32_t>(n);
}
inline std::string InterfacePrefixes() {
  const char* v = std::getenv("CAPDECK_DISCOVERY_INTERFACES");
  return (v && *v) ? std::string(v) : std::string(kDefaultInterfacePrefixes);
}

}  // namespace qln
