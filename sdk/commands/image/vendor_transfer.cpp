/*
 * Turns a VendorTransfer record into one VendorExtensionOperation call, with local dummies for
 * absent pointers, and hands the transport's error back unchanged.
 */
#include "image/vendor_transfer.h"

#include <algorithm>
#include <climits>

#include "core/ptp_command.h"

namespace commands {

NsSDK::SDKErr RunVendorTransfer(CPTPCommand& ptp, const void* session, const VendorTransfer& t, size_t* received) {
  uint32_t params[5] = {};
  const int paramCount = static_cast<int>(std::min<size_t>(t.params.size(), 4));
  std::copy_n(t.params.begin(), paramCount, params);
  uint32_t noResponse[5] = {};
  uint8_t noData = 0;
  uint8_t* data = t.data ? t.data : &noData;
  // The call takes an int size, hence the INT_MAX limit; without a buffer the size is 0.
  const size_t capacity = t.data ? std::min<size_t>(t.size, INT_MAX) : 0;
  int size = static_cast<int>(capacity);
  uint16_t response = 0;
  int responseCount = std::clamp(t.responseWanted, 0, 5);
  const NsSDK::SDKErr e =
      ptp.VendorExtensionOperation(session, t.operation, t.direction, params, paramCount, data, &size, &response,
                                   t.responseParams ? t.responseParams : noResponse, &responseCount, t.timeoutMs);
  // On failure received keeps the caller's value.
  if (e == 0 && received) *received = std::min(capacity, static_cast<size_t>(std::max(size, 0)));
  return e;
}

}  // namespace commands
