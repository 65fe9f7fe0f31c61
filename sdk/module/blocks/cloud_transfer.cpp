// The cloud-transfer block: the pairing code, the accepted file types, the upload status and the
// transfer queue. The camera runs the upload itself; these only read its properties.
#include "blocks/range_ends.h"
#include "lut/lut_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

namespace {

constexpr int kGetCloudPairingCode = 0x4285;
constexpr int kCapCloudFileType = 0x4286;
constexpr uint16_t kPairingCodeProperty = 0xD313;
constexpr uint16_t kFileTypeProperty = 0xD314;
constexpr uint16_t kUploadStatusProperty = 0xD318;
constexpr int kPairingCodeSize = 256;

}  // namespace

long SDK_GetCloudPairingCode(ZSDK_CameraHandle hCamera, char* pPairingCode) {
  return module::Exported("GetCloudPairingCode", hCamera, [&] {
    CParamForGetStr request(kGetCloudPairingCode, hCamera, kPairingCodeProperty, QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(pPairingCode, kPairingCodeSize);
    return module::RunGet(request);
  });
}

long SDK_CapCloudFileType(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(kCapCloudFileType, "CapCloudFileType", hCamera, kFileTypeProperty,
                              QLN_PTP_DATA_TYPE_UINT16, plSetting_Min, plSetting_Max);
}

long SDK_GetCloudUploadStatus(ZSDK_CameraHandle hCamera, SDK_CloudUploadStatus* pUploadStatus) {
  return module::Exported("GetCloudUploadStatus", hCamera, [&] {
    CCameraCommandCloudUploadStatus request(CCameraCommandCloudUploadStatus::API_GET, hCamera, kUploadStatusProperty);
    request.pUploadStatus = pUploadStatus;
    return module::RunCommand(request);
  });
}

long SDK_GetCloudTransferQueue(ZSDK_CameraHandle hCamera, long* plNum, SDK_CloudTransferQueue* pTransferQueue) {
  return module::Exported("GetCloudTransferQueue", hCamera, [&] {
    CCameraCommandCloudTransferQueue request(CCameraCommandCloudTransferQueue::API_GET, hCamera);
    request.plNum = plNum;
    request.pTransferQueue = pTransferQueue;
    return module::RunCommand(request);
  });
}
