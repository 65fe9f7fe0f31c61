/*
 * Gives the code that builds packets and the server that parses them one set of sizes and codes.
 */
#pragma once
// Byte layouts of the PTP/IP exchange: initialisation packets, containers and the close request.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "qln/ptpip_settings.h"

namespace sim::ptpip {

// 8 bytes of length and type, 16 of identifier, 4 of address and 27 two-byte name units.
inline constexpr uint32_t kInitRequestLength = 82;
inline constexpr uint32_t kInitRequestType = 1;
inline constexpr uint32_t kInitAckType = 2;
inline constexpr uint32_t kInitFailType = 5;
inline constexpr uint32_t kInitAckLength = 68;  // hosts read exactly this much
// Stands where a container has its type and code.
inline constexpr uint32_t kCloseMarker = 0xFFFFFFFF;
inline constexpr uint32_t kContainerHeader = 12;
// Limits a command's payload to 20 bytes.
inline constexpr uint32_t kMaxCommandParams = 5;

// Numbered apart from the initialisation types: 2 means data here but an acknowledgement there.
enum ContainerType : uint16_t { kCommand = 1, kData = 2, kResponse = 3, kEvent = 4 };

std::vector<uint8_t> InitAck(const qln::PtpIpIdentifier& responder_id, std::string_view name);
std::vector<uint8_t> InitFail(uint32_t code);
std::vector<uint8_t> CloseRequest();
std::vector<uint8_t> ContainerHeader(uint32_t length, uint16_t type, uint16_t code, uint32_t transaction_id);
std::vector<uint8_t> ResponseContainer(uint16_t code, uint32_t transaction_id, std::span<const uint32_t> params);

// Needs four readable bytes at p; LoadU16 needs two.
uint32_t LoadU32(const uint8_t* p);
uint16_t LoadU16(const uint8_t* p);

}  // namespace sim::ptpip
