#pragma once
// The records of the SDK front's C interface (ZAMOAPI.bundle) with the sizes and offsets it fixes,
// and the handle and callback types. Included by <zsdk/zsdk.h>; code below the front that fills a
// record (the core's device information) includes only this. Plain C; LP64 (long is 64-bit).
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZSDK_STATIC_ASSERT(condition) static_assert(condition, #condition)
extern "C" {
#else
#define ZSDK_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#endif

// A camera handle, as ZSDK_Open gives it.
typedef char** ZSDK_CameraHandle;
// The user callback: (handle, event, user value).
typedef long (*ZSDK_UserCallback)(ZSDK_CameraHandle handle, long event, unsigned long user);

#pragma pack(push, 1)
// Texts of the open camera: fixed 1857 bytes, no padding; texts zero-terminated and zero-filled.
typedef struct ZSDK_DeviceInformation {
  char strVendorName[256];    // PTP DeviceInfo Manufacturer
  char strManufacturer[256];  // the Manufacturer again
  char strProductName[256];   // Model
  char strFirmware[256];      // DeviceVersion
  char strReserved1[256];     // not written by a module
  char strSerialNo[256];      // SerialNumber
  char strPTPVersion[256];    // "%d.%02d" of StandardVersion (hundredths)
  char bReserved2;            // not written by a module
  char strDeviceName[32];     // device property 0xD20B, at most 17 bytes received
  char strReserved3[32];      // not written by a module
} ZSDK_DeviceInformation;

// The lens: 164 bytes, the zoom flag after the two values.
typedef struct ZSDK_LensInformation {
  char strModel[20];         // field 0 of the lens text
  char strProductName[100];  // field 1
  char strSerialNo[20];      // field 2
  long lValue1;              // device property 0xD38A
  long lValue2;              // device property 0xD38B
  long lZoom;                // 1 when the lens zooms
} ZSDK_LensInformation;

// RAW development settings: 520 bytes, every number a 64-bit long, the image-processor code a
// zero-terminated text.
typedef struct ZSDK_RAWSettings {
  long lStructVer;  // STRUCT_VERSION when writing; set to it when reading
  char IOPCode[256];
  long ShootCond;
  long File;
  long Size;
  long Quality;
  long Exposure;  // exposure bias in thirds of a step
  long DRange;
  long WDRange;
  long Film;
  long BlackImageTone;
  long MonochromaticColor_RG;
  long Grain;
  long ColorChome;
  long ColorChromeBlue;
  long SmoothSkinEffect;
  long WBShootCond;
  long WB;
  long WBShift_R;
  long WBShift_B;
  long WBColorTemp;
  long HighLight;
  long Shadow;
  long ColorMode;
  long Sharpness;
  long Noise;
  long Clarity;
  long LMOMode;
  long ColorSpace;
  long DigitalTeleConv;
  long PortraitEnhancer;
  long AiNr;
  long LocalToneMapping;
  long DRangePriorityEx;
} ZSDK_RAWSettings;

// The image at the head of the queue.
typedef struct ZSDK_ImageInformation {
  char fileName[32];
  long format;  // bits 0-7 the kind, bits 8-15 the high byte of the association type
  long dataSize;
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long thumbnailSize;
  long objectHandle;
} ZSDK_ImageInformation;

// One changed property: the getter that reads it and its values.
typedef struct ZSDK_PROPERTY {
  long apiCode;  // the getter that reads the property
  long values[10];
} ZSDK_PROPERTY;

// What ZSDK_GetChangedProperty fills: the count, then the records.
typedef struct ZSDK_CHANGEDPROPERTY {
  uint16_t count;
  ZSDK_PROPERTY records[200];
} ZSDK_CHANGEDPROPERTY;

// One camera in the array ZSDK_Append writes.
typedef struct ZSDK_DetectedCamera {
  char productName[256];
  char serialNumber[256];
  char ipAddress[256];  // "%03d.%03d.%03d.%03d" on a network connection
  char framework[256];  // "USB", "IP(Wi-Fi)", "ETHER(Ethernet)"
  uint8_t valid;
} ZSDK_DetectedCamera;
#pragma pack(pop)

ZSDK_STATIC_ASSERT(sizeof(long) == 8);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_DeviceInformation) == 1857);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strManufacturer) == 256);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strProductName) == 512);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strFirmware) == 768);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strReserved1) == 1024);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strSerialNo) == 1280);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strPTPVersion) == 1536);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, bReserved2) == 1792);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strDeviceName) == 1793);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DeviceInformation, strReserved3) == 1825);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_LensInformation) == 164);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_LensInformation, strProductName) == 20);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_LensInformation, strSerialNo) == 120);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_LensInformation, lValue1) == 140);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_LensInformation, lValue2) == 148);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_LensInformation, lZoom) == 156);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_RAWSettings) == 520);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, IOPCode) == 8);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, ShootCond) == 264);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, File) == 272);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Size) == 280);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Quality) == 288);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Exposure) == 296);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, DRange) == 304);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WDRange) == 312);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Film) == 320);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, BlackImageTone) == 328);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, MonochromaticColor_RG) == 336);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Grain) == 344);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, ColorChome) == 352);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, ColorChromeBlue) == 360);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, SmoothSkinEffect) == 368);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WBShootCond) == 376);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WB) == 384);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WBShift_R) == 392);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WBShift_B) == 400);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, WBColorTemp) == 408);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, HighLight) == 416);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Shadow) == 424);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, ColorMode) == 432);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Sharpness) == 440);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Noise) == 448);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, Clarity) == 456);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, LMOMode) == 464);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, ColorSpace) == 472);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, DigitalTeleConv) == 480);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, PortraitEnhancer) == 488);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, AiNr) == 496);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, LocalToneMapping) == 504);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_RAWSettings, DRangePriorityEx) == 512);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_ImageInformation) == 88);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_PROPERTY) == 88);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_CHANGEDPROPERTY, records) == 2);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_CHANGEDPROPERTY) == 17602);
ZSDK_STATIC_ASSERT(sizeof(ZSDK_DetectedCamera) == 1025);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DetectedCamera, serialNumber) == 256);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DetectedCamera, ipAddress) == 512);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DetectedCamera, framework) == 768);
ZSDK_STATIC_ASSERT(offsetof(ZSDK_DetectedCamera, valid) == 1024);

#ifdef __cplusplus
}  // extern "C"
#endif
#undef ZSDK_STATIC_ASSERT
