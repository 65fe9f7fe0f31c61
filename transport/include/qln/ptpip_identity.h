#pragma once
// The two 16-byte identifiers of the network initialisation exchange. These are the defaults;
// $CAPDECK_PTPIP_INITIATOR_ID and $CAPDECK_PTPIP_RESPONDER_ID (32 hex digits) override them for
// cameras that carry other values. The simulated camera reads the same settings.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace qln {

using PtpIpIdentifier = std::array<uint8_t, 16>;

inline constexpr PtpIpIdentifier kDefaultInitiatorId = {0x43, 0x44, 0x4B, 0x48, 0x4F, 0x53, 0x54, 0x2D,
                                                        0x49, 0x4E, 0x49, 0x54, 0x30, 0x30, 0x30, 0x31};
inline constexpr PtpIpIdentifier kDefaultResponderId = {0x43, 0x44, 0x4B, 0x43, 0x41, 0x4D, 0x2D, 0x52,
                                                        0x45, 0x53, 0x50, 0x4F, 0x4E, 0x44, 0x30, 0x31};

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

inline PtpIpIdentifier InitiatorId() { return IdentifierSetting("CAPDECK_PTPIP_INITIATOR_ID", kDefaultInitiatorId); }
inline PtpIpIdentifier ResponderId() { return IdentifierSetting("CAPDECK_PTPIP_RESPONDER_ID", kDefaultResponderId); }

}  // namespace qln
