// Card slots and lens zoom range: format with the slot's status checks, free capacity, the slot
// status bytes, the shooting buffer and the zoom-position range.
#include <array>
#include <span>

#include "blocks/action_categories.h"
#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "media/media_commands.h"
#include "module/frame.h"
#include "module/replaceable.h"
#include "sdk_module/sdk_module.h"
#include "release/buffer_capacity.h"

namespace {

constexpr int kGetBufferCapacity = 0x4069;
constexpr int kGetMediaStatus = 0x4070;
constexpr int kGetLensZoomPosCaps = 0x4071;
constexpr int kCapFormatMemoryCard = 0x4079;

constexpr uint16_t kMediaStatusProperty = 0xD211;    // slots 1 and 2, one byte each
constexpr uint16_t kMediaStatusExProperty = 0xD23F;  // slot 3 and category 4
constexpr uint16_t kLensZoomPositionProperty = 0xD38C;

constexpr std::array<module::ActionCategory, 3> kFormatSlots{{
    {1, 2},
    {2, 6},
    {3, 8},
}};

// A zoom range arrives as exactly its two ends; room for one more shows any other shape.
constexpr long kZoomCapsRoom = 3;
constexpr long kZoomCapsEnds = 2;

}  // namespace

long SDK_CapFormatMemoryCard(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory) {
  return module::Exported("CapFormatMemoryCard", hCamera, [&] {
    // Two slots offer the formats of slots 1 and 2 only.
    const size_t slots = core::Family().older.mediaSlots == 2 ? 2 : kFormatSlots.size();
    return module::CapActionCategories(kCapFormatMemoryCard, hCamera, std::span(kFormatSlots).first(slots), plNum,
                                       plCategory);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_FormatMemoryCard(ZSDK_CameraHandle hCamera, long lCategory) {
  return module::Exported("FormatMemoryCard", hCamera, [&] {
    CCameraCommandFormat request(CCameraCommandFormat::API_CODE, hCamera, lCategory);
    return module::RunCommand(request);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetMediaCapacity(ZSDK_CameraHandle hCamera, long lCategory, long* pBlankFrameNum, long* pRemainSectorNum,
                          long* pSectorSize, long* pCardSize) {
  return module::Exported("GetMediaCapacity", hCamera, [&] {
    CCameraCommandGetMediaCapacity request(CCameraCommandGetMediaCapacity::API_CODE, hCamera);
    request.lCategory = lCategory;
    request.pBlankFrameNum = pBlankFrameNum;
    request.pRemainSectorNum = pRemainSectorNum;
    request.pSectorSize = pSectorSize;
    request.pCardSize = pCardSize;
    return module::RunCommand(request);
  });
}

long SDK_GetBufferCapacity(ZSDK_CameraHandle hCamera, long* pShootFrameNum, long* pBlankFrameNum) {
  return module::Exported("GetBufferCapacity", hCamera, [&] {
    CCameraCommandGetBufferCapacity request(kGetBufferCapacity, hCamera);
    request.pShootFrameNum = pShootFrameNum;
    request.pBlankFrameNum = pBlankFrameNum;
    return module::RunCommand(request);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetMediaStatus(ZSDK_CameraHandle hCamera, long lCategory, long* pStatus) {
  return module::Exported("GetMediaStatus", hCamera, [&] {
    // Two slots share 0xD211; most such families have no extended status.
    const core::OlderFamilyRules& rules = core::Family().older;
    if (rules.mediaSlots == 2 && !rules.fourMediaStatusCategories && lCategory != 1 && lCategory != 2)
      return module::DirectError(kGetMediaStatus, hCamera, 4);
    const bool extended = lCategory == 3 || lCategory == 4;
    CParamForGetInt request(kGetMediaStatus, hCamera, extended ? kMediaStatusExProperty : kMediaStatusProperty,
                            extended ? QLN_PTP_DATA_TYPE_UINT32 : QLN_PTP_DATA_TYPE_UINT16);
    request.GetApiParam(pStatus);
    if (module::RunGet(request) != 0) return -1L;
    if (lCategory == 1 || lCategory == 3) {
      *pStatus &= 0xFF;
    } else if (lCategory == 2 || lCategory == 4) {
      *pStatus = (*pStatus >> 8) & 0xFF;
    } else {
      return static_cast<long>(request.SdkApiReturnValue(sdkerr::kOutOfRange));
    }
    return 0L;
  });
}

long SDK_GetLensZoomPosCaps(ZSDK_CameraHandle hCamera, long* pZoomPosMin, long* pZoomPosMax) {
  return module::Exported("GetLensZoomPosCaps", hCamera, [&] {
    if (pZoomPosMin == nullptr || pZoomPosMax == nullptr) return module::DirectError(kGetLensZoomPosCaps, hCamera, 3);
    *pZoomPosMin = 0;
    *pZoomPosMax = 0;
    long ends[kZoomCapsRoom] = {};
    long count = kZoomCapsRoom;
    CParamForGetCapsInt caps(kGetLensZoomPosCaps, hCamera, kLensZoomPositionProperty, QLN_PTP_DATA_TYPE_UINT16);
    caps.GetApiCapsBuffer(ends, &count);
    if (module::RunCaps(caps) != 0) return -1L;
    if (count != kZoomCapsEnds) return module::DirectError(kGetLensZoomPosCaps, hCamera, 34);
    *pZoomPosMin = ends[0];
    *pZoomPosMax = ends[1];
    return 0L;
  });
}
