#pragma once
// The hand-written exports of the cloud-transfer block (the standard triples come from the row
// table). The records are the commands' own (lut/lut_commands.h).
#include "core/sdk_types.h"
#include "lut/lut_commands.h"
#include "port/export.h"

extern "C" {

// The camera's pairing code into the caller's 256 bytes.
CAPDECK_EXPORT long SDK_GetCloudPairingCode(ZSDK_CameraHandle hCamera, char* pPairingCode);
// The accepted file types as two numbers: the ends of a range, or an enumeration's first two values.
CAPDECK_EXPORT long SDK_CapCloudFileType(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_GetCloudUploadStatus(ZSDK_CameraHandle hCamera, SDK_CloudUploadStatus* pUploadStatus);
// The number of queued files, and with pTransferQueue room for that many records, the records.
CAPDECK_EXPORT long SDK_GetCloudTransferQueue(ZSDK_CameraHandle hCamera, long* plNum,
                                              SDK_CloudTransferQueue* pTransferQueue);

}  // extern "C"
