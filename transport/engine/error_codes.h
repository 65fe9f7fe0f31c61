#pragma once
// Stored error values of the library and its sessions, and their public codes.
#include <cstdint>

namespace qln {

// Library last error.
inline constexpr uint32_t kErrNone = 0;
inline constexpr uint32_t kErrBadArgument = 129;
inline constexpr uint32_t kErrWrongState = 130;
inline constexpr uint32_t kErrUnknown = 65535;
inline constexpr uint32_t kErrOpenNetwork = 19;      // the connection ended with 3
inline constexpr uint32_t kErrOpenTimeout = 34;      // the connection ended with 4
inline constexpr uint32_t kErrOpenOther = 0xFFFFFFFF;

// Device layer.
inline constexpr uint32_t kErrDevBadArgument = 0x40081;
inline constexpr uint32_t kErrDevNotEnumerated = 0x40082;
inline constexpr uint32_t kErrDevInternal = 0x4FFFF;

// Session last error.
inline constexpr uint32_t kSessTransactionFailed = 0x30031;
inline constexpr uint32_t kSessBadArgument = 0x30081;
inline constexpr uint32_t kSessNoDevice = 0x30082;
inline constexpr uint32_t kSessSetupFailed = 0x300FF;
inline constexpr uint32_t kSessNoMemory = 0x3FFFF;

// The public code QLN_GetLastError gives for a stored value. For a session value (0x30000 to
// 0x3FFFF) lastPtpResponse is that session's last PTP response code.
uint32_t PublicErrorCode(uint32_t stored, bool fromSession, uint32_t lastPtpResponse);

}  // namespace qln
