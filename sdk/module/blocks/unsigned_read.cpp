#include "blocks/unsigned_read.h"

#include "module/frame.h"

namespace module {

long ReadUnsigned32(int api, ZSDK_CameraHandle h, uint16_t property, long* out) {
  CParamForGetInt request(api, h, property, QLN_PTP_DATA_TYPE_UINT32);
  request.GetApiParam(out);
  if (RunGet(request) != 0) return -1;
  *out = static_cast<long>(static_cast<uint32_t>(*out));
  return 0;
}

}  // namespace module
