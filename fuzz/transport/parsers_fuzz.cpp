// Feeds arbitrary bytes to every converter of camera data; the first byte picks the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "notify.h"
#include "ptp_dataset.h"

// Picks one converter by the first byte modulo 6 and gives it the rest of the input, with the
// output held in locals of that branch. Results are discarded, and an empty input returns early
// because it has no selector byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 6) {
    case 0: {
      _QLN_PTP_DEVICE_INFO info;
      qln::arrangeDevInfoData(body, n, &info);
      break;
    }
    case 1: {
      _QLN_PTP_STORAGE_INFO info{};
      qln::ConvertStorageInfo(body, n, info);
      break;
    }
    case 2: {
      _QLN_PTP_OBJECT_INFO info{};
      qln::ConvertObjectInfo(body, n, info);
      break;
    }
    case 3: {
      uint32_t values[7];
      _QLN_PTP_DEVICE_PROP_DESC_INT desc{};
      // The count and pointer describe the caller's array to the converter, so both are set before
      // the call and 7 must match the array's length.
      desc.NumberOfValues = 7;
      desc.pValues = values;
      qln::ConvertPropDescInt(body, n, desc);
      break;
    }
    case 4: {
      char slots[5][256];
      _QLN_PTP_DEVICE_PROP_DESC_STR desc{};
      desc.NumberOfValues = 5;
      desc.pValues = slots;
      qln::ConvertPropDescStr(body, n, desc);
      break;
    }
    default: {
      qln::ptpip::NetworkDevice record;
      // The explicit length keeps zero bytes inside the text and needs no terminator.
      qln::ptpip::checkReceiveStr(std::string(reinterpret_cast<const char*>(body), n), "* ", record);
      break;
    }
  }
  return 0;
}
