#include "blocks/range_ends.h"

#include "module/frame.h"

namespace module {

long CapRangeEnds(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                  long* plMin, long* plMax) noexcept {
  return Exported(name, h, [&] {
    if (plMin == nullptr || plMax == nullptr) return DirectError(api, h, 3);
    long ends[2] = {};
    long count = 2;
    CParamForGetCapsInt caps(api, h, property, type);
    caps.GetApiCapsBuffer(ends, &count);
    if (RunCaps(caps) != 0) return -1L;
    *plMin = ends[0];
    *plMax = ends[1];
    return 0L;
  });
}

}  // namespace module
