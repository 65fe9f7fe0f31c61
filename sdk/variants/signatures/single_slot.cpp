// The family with one card slot and one AF-mode setting: the functions that take a slot or an
// angle elsewhere work on slot 1 and the still-image AF mode here.
#include "media/media_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetAFMode(ZSDK_CameraHandle hCamera, long afMode);
CAPDECK_EXPORT long SDK_GetAFMode(ZSDK_CameraHandle hCamera, long* pAfMode);
CAPDECK_EXPORT long SDK_FormatMemoryCard(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_GetMediaCapacity(ZSDK_CameraHandle hCamera, long* pBlankFrameNum,
                                                     long* pRemainSectorNum, long* pSectorSize, long* pCardSize);
CAPDECK_EXPORT long SDK_GetMediaStatus(ZSDK_CameraHandle hCamera, long* pStatus);

namespace {
constexpr int kSetAFMode = 0x2203;
constexpr int kGetAFMode = 0x2204;
constexpr int kGetMediaStatus = 0x4070;
constexpr uint16_t kAFModeProperty = 0x501C;
constexpr uint16_t kMediaStatusProperty = 0xD211;
// The slot both card commands below work on; the exported functions have no slot parameter, so
// this constant is the one place that picks it.
constexpr long kSlot = 1;
}  // namespace

// Setter and getter must name the same property and the same 16-bit type, or a value written would
// be read back differently.
long SDK_SetAFMode(ZSDK_CameraHandle hCamera, long afMode) {
  return module::StandardSet(kSetAFMode, "SetAFMode", hCamera, kAFModeProperty, QLN_PTP_DATA_TYPE_UINT16, afMode);
}

long SDK_GetAFMode(ZSDK_CameraHandle hCamera, long* pAfMode) {
  return module::StandardGet(kGetAFMode, "GetAFMode", hCamera, kAFModeProperty, QLN_PTP_DATA_TYPE_UINT16, pAfMode);
}

long SDK_FormatMemoryCard(ZSDK_CameraHandle hCamera) {
  return module::Exported("FormatMemoryCard", hCamera, [&] {
    // The slot goes in through the constructor here, while the capacity command takes it as a
    // field.
    CCameraCommandFormat request(CCameraCommandFormat::API_CODE, hCamera, kSlot);
    return module::RunCommand(request);
  });
}

long SDK_GetMediaCapacity(ZSDK_CameraHandle hCamera, long* pBlankFrameNum, long* pRemainSectorNum, long* pSectorSize,
                          long* pCardSize) {
  return module::Exported("GetMediaCapacity", hCamera, [&] {
    CCameraCommandGetMediaCapacity request(CCameraCommandGetMediaCapacity::API_CODE, hCamera);
    // Despite its name, lCategory receives the slot number.
    request.lCategory = kSlot;
    // The four outputs are the caller's own pointers, so they must stay valid until RunCommand
    // returns.
    request.pBlankFrameNum = pBlankFrameNum;
    request.pRemainSectorNum = pRemainSectorNum;
    request.pSectorSize = pSectorSize;
    request.pCardSize = pCardSize;
    return module::RunCommand(request);
  });
}

long SDK_GetMediaStatus(ZSDK_CameraHandle hCamera, long* pStatus) {
  return module::Exported("GetMediaStatus", hCamera, [&] {
    CParamForGetInt request(kGetMediaStatus, hCamera, kMediaStatusProperty, QLN_PTP_DATA_TYPE_UINT16);
    // The destination is set before RunGet, which does the read.
    request.GetApiParam(pStatus);
    // With a single slot there is nothing to split by slot, so the value is handed over unmasked.
    return module::RunGet(request);  // the whole value: the card's status
  });
}
