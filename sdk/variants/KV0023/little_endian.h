#pragma once
// Little-endian fields of the family's datasets, and the argument check its commands share.
#include <cstddef>
#include <cstdint>

#include "core/command.h"
#include "core/sdk_errors.h"

namespace variants::kv0023 {

inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The command base's handle check, then the command's own pointers: 3 when one is missing.
inline NsSDK::SDKErr CheckWith(CCommand& command, bool present) {
  const NsSDK::SDKErr e = command.CCommand::CheckParameter();
  return e != 0 ? e : (present ? sdkerr::kOk : sdkerr::kNullArgument);
}

}  // namespace variants::kv0023
