#pragma once
// The records of a model-family module's C interface, with the sizes and offsets it fixes. Included
// by <sdk_module/sdk_module.h>; the core and the commands that fill a record include only this.
// Plain C, byte-packed; LP64 (long is 64-bit). The handle and the device information come from the
// front's records, which the module shares.
#include <stddef.h>
#include <stdint.h>

#include "zsdk/camera_prop_list.h"
#include "zsdk/zsdk_records.h"

#ifdef __cplusplus
#define SDK_MODULE_STATIC_ASSERT(condition) static_assert(condition, #condition)
extern "C" {
#else
#define SDK_MODULE_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#endif

#pragma pack(push, 1)

// ---- Changed properties and the bulk property list ----

// One changed value: the getter's API code and its outputs in the getter's order.
typedef struct SDK_PROPERTY {
  long apiCode;
  long value[10];
} SDK_PROPERTY;

typedef struct SDK_CHANGEDPROPERTY {
  uint16_t count;
  SDK_PROPERTY property[200];
} SDK_CHANGEDPROPERTY;

// ---- Exposure, focus and lens ----

// The ISO-auto record of SDK_SetISOAutoSetting / SDK_GetISOAutoSetting: 25 bytes.
typedef struct ZSDK_ISOAutoSetting {
  long defaultISO;
  long maxISO;
  long minShutterSpeed;
  uint8_t reserved;  // returned as 0
} ZSDK_ISOAutoSetting;

// An AF area: x, y and size.
typedef struct SDK_FocusArea {
  long value[3];
} SDK_FocusArea;

// The lens record of SDK_GetLensInfo, 156 bytes; the front's ZSDK_LensInformation adds the zoom flag.
typedef struct SDK_LensInformation {
  char text1[20];
  char text2[100];
  char text3[20];
  long value1;  // 0xD38A
  long value2;  // 0xD38B
} SDK_LensInformation;

// ---- White balance ----

typedef struct SDK_CustomWBArea {
  long lX;
  long lY;
  long lSize;
  long lMode;
} SDK_CustomWBArea;

typedef struct SDK_WB_GAIN {
  long size;  // 48
  long RGain;
  long GGain;
  long BGain;
  long LightSourceRg;
  long LightSourceBg;
} SDK_WB_GAIN;

// The calibration of one body: red (Gr) and blue (Gb) at 3200 K and 6100 K.
typedef struct SDK_WB_INFO {
  long size;  // 40
  long lGrGain3200;
  long lGbGain3200;
  long lGrGain6100;
  long lGbGain6100;
} SDK_WB_INFO;

typedef struct SDK_MovieWBPreset {
  long lColorTuning;
  long lCCValue;
} SDK_MovieWBPreset;

// ---- Overlays: faces, crop area, guide grid, frame guides, mask frame ----
// The module carries the values without reading them.

typedef struct SDK_FaceFrameInfo {
  long lID, lTime, lX, lY, lLength_H, lLength_V, lColorR, lColorG, lColorB, lAlpha, lType, lLikeness, lDisp,
      lSelected;
} SDK_FaceFrameInfo;

typedef struct SDK_CropAreaFrameInfo {
  long value[8];
} SDK_CropAreaFrameInfo;

// Elements 0-4 and 5-9 are the two line groups, 10-13 the rest, in the order of the camera's text.
typedef struct SDK_FrameGuideGridInfo {
  long value[14];
} SDK_FrameGuideGridInfo;

// The mask setting's frame: its four numbers as the camera lists them, then the transparency.
typedef struct SDK_TransparentFrameInfo {
  long values[5];
} SDK_TransparentFrameInfo;

typedef struct SDK_MovieFrameGuideInfo {
  long lFrameHomePosition1, lFrameHomePosition2, lLineLength1, lLineLength2, lColorR, lColorG, lColorB,
      lFrameThickness, lHorizontalPixel, lVerticalPixel;
} SDK_MovieFrameGuideInfo;

// ---- Images, playback and folders ----

// The image information of SDK_ReadImageInfo; the front's ZSDK_ImageInformation has the same
// layout with the thumbnail size in place of the reserved field.
typedef struct SDK_ImageInformation {
  char fileName[32];  // NUL-terminated when shorter
  long format;        // SDK_IMAGEFORMAT_*
  long dataSize;      // compressed size
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long reserved;      // not touched by the commands
  long objectHandle;
} SDK_ImageInformation;

// A playback object, from its PTP ObjectInfo dataset (the longs from offset 76 on are not 8-byte aligned).
typedef struct ZSDK_PlayBackObjectInformation {
  long objectFormat;
  long compressedSize;
  long thumbCompressedSize;
  char fileName[32];     // terminated only when shorter than 32
  char captureDate[20];  // terminated only when shorter than 20
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long reserved;         // always 0
} ZSDK_PlayBackObjectInformation;

typedef struct _SDK_FOLDER_INFO {
  char Foldername[6];
  long FolderNum;
  long MaxFrameNum;
  long Status;
} _SDK_FOLDER_INFO;

// ---- Movie settings, LUTs and cloud transfer ----

// The movie AF-C custom parameters.
typedef struct SDK_MovieAFCCustom {
  long lValue1;
  long lValue2;
} SDK_MovieAFCCustom;

// The sixteen user LUT file names of a category.
typedef struct SDK_LUTUserFileList {
  char strUserLUT1[256];
  char strUserLUT2[256];
  char strUserLUT3[256];
  char strUserLUT4[256];
  char strUserLUT5[256];
  char strUserLUT6[256];
  char strUserLUT7[256];
  char strUserLUT8[256];
  char strUserLUT9[256];
  char strUserLUT10[256];
  char strUserLUT11[256];
  char strUserLUT12[256];
  char strUserLUT13[256];
  char strUserLUT14[256];
  char strUserLUT15[256];
  char strUserLUT16[256];
} SDK_LUTUserFileList;

// The LUT assignment of one video output.
typedef struct SDK_LUTInfo {
  char strKlogSetting[255];
  char strLUTFileName[255];
} SDK_LUTInfo;
typedef SDK_LUTInfo SDK_LUTListInfo;

typedef struct SDK_CloudTransferQueue {
  char strFileName[255];
  long lSlotNumber;
  long lTransferStatus;
  long lTransferredByte;
  long lTotalByte;
} SDK_CloudTransferQueue;

typedef struct SDK_CloudUploadStatus {
  long lField0;
  char strField1[64];
  char strField2[32];
  long lField[7];  // fields 3 to 9
} SDK_CloudUploadStatus;

#pragma pack(pop)

SDK_MODULE_STATIC_ASSERT(sizeof(long) == 8);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_PROPERTY) == 88);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_CHANGEDPROPERTY, property) == 2);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_CHANGEDPROPERTY) == 17602);
SDK_MODULE_STATIC_ASSERT(sizeof(ZSDK_ISOAutoSetting) == 25);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_ISOAutoSetting, reserved) == 24);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_FocusArea) == 24);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_LensInformation) == 156);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_LensInformation, value1) == 140);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_CustomWBArea) == 32);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_WB_GAIN) == 48);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_WB_GAIN, LightSourceBg) == 40);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_WB_INFO) == 40);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_MovieWBPreset) == 16);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_FaceFrameInfo) == 112);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_FaceFrameInfo, lSelected) == 104);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_CropAreaFrameInfo) == 64);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_FrameGuideGridInfo) == 112);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_TransparentFrameInfo) == 40);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_MovieFrameGuideInfo) == 80);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, format) == 32);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, dataSize) == 40);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, imageHeight) == 48);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, imageWidth) == 56);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, bitDepth) == 64);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, reserved) == 72);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_ImageInformation, objectHandle) == 80);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_ImageInformation) == 88);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, compressedSize) == 8);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, thumbCompressedSize) == 16);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, fileName) == 24);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, captureDate) == 56);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, imageHeight) == 76);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, imageWidth) == 84);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, bitDepth) == 92);
SDK_MODULE_STATIC_ASSERT(offsetof(ZSDK_PlayBackObjectInformation, reserved) == 100);
SDK_MODULE_STATIC_ASSERT(sizeof(ZSDK_PlayBackObjectInformation) == 108);
SDK_MODULE_STATIC_ASSERT(sizeof(_SDK_FOLDER_INFO) == 30);
SDK_MODULE_STATIC_ASSERT(offsetof(_SDK_FOLDER_INFO, FolderNum) == 6);
SDK_MODULE_STATIC_ASSERT(offsetof(_SDK_FOLDER_INFO, Status) == 22);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_MovieAFCCustom) == 16);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_LUTUserFileList) == 4096);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_LUTInfo) == 510);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_CloudTransferQueue) == 287);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_CloudTransferQueue, lSlotNumber) == 255);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_CloudTransferQueue, lTotalByte) == 279);
SDK_MODULE_STATIC_ASSERT(sizeof(SDK_CloudUploadStatus) == 160);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_CloudUploadStatus, strField2) == 72);
SDK_MODULE_STATIC_ASSERT(offsetof(SDK_CloudUploadStatus, lField) == 104);

#ifdef __cplusplus
}  // extern "C"
#endif
#undef SDK_MODULE_STATIC_ASSERT
