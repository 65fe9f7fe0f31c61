// Fixture for sdk/check_error_numbers.sh: the lines marked "flagged" must be reported, no other.
#include "core/sdk_errors.h"

NsSDK::SDKErr Checks(const long* count, int mode) {
  if (count == nullptr) return 3;                           // flagged
  if (*count < 0) return (4);                               // flagged
  if (mode == 1) return mode > 2 ? 22 : 0;                  // flagged
  if (mode == 2) return mode > 2 ? 0 : 21u;                 // flagged
  if (mode == 3) NsSDK::Raise(6);                           // flagged
  if (mode == 4) return request.SdkApiReturnValue(5);       // flagged
  if (mode == 5) return front::RecordError(0x1118, h, 34);  // flagged
  if (mode == 6) return -2;                                 // flagged
  if (mode == 7) return sdkerr::kNullArgument;
  if (mode == 8) return 0x2019;
  if (mode == 9) return mode > 2 ? sdkerr::kOk : sdkerr::kBadState;
  if (mode == 10) return -1L;
  // return 22; in a comment is text
  const int copies = mode > 2 ? 3 : 1;
  return 0;
}
