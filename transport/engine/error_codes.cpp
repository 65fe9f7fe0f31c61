#include "error_codes.h"

namespace qln {

uint32_t PublicErrorCode(uint32_t stored, bool fromSession, uint32_t lastPtpResponse) {
  const bool session = fromSession && stored >= 0x30000 && stored <= 0x3FFFF;
  const int16_t low = static_cast<int16_t>(stored & 0xFFFF);
  switch (low) {
    case 0: return 0;
    case 1: return stored < 0x10000 ? 3 : 1;
    case 2:
    case 3: return 1;
    case 17:
    case 18:
    case 19:
    case 33: return 3;
    case 34: return 4;
    case 0x31: return session ? (lastPtpResponse ? lastPtpResponse : 3) : 3;
    case 0x81:
    case 0x82: return session ? 3 : 5;
    case 255:
    case -1: return 255;
    default: return stored;
  }
}

}  // namespace qln
