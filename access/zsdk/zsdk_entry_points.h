#pragma once
// The SDK front's C interface as the bundle binds it: the records it reads and one function-pointer
// type per entry point. This is the bundle's only declaration of the front's interface.
#include <cstddef>

extern "C" {

typedef char** ZSDK_CameraHandle;
typedef long (*ZSDK_UserCallback)(ZSDK_CameraHandle handle, long event, unsigned long user);

#pragma pack(push, 1)
// Texts of the open camera: maker at 256, product at 512, firmware at 768, network address at 1024,
// connection framework ("USB", "IP...", "ET...") at 1536.
struct ZSDK_DeviceInformation {
  char strVendorName[256];
  char strManufacturer[256];
  char strProductName[256];
  char strFirmware[256];
  char strReserved1[256];
  char strSerialNo[256];
  char strPTPVersion[256];
  char bReserved2;
  char strDeviceName[32];
  char strReserved3[32];
};

// The pending image: the format code (low byte the kind, bits 8-11 the origin) and its size.
struct ZSDK_ImageInformation {
  char fileName[32];
  long format;
  long dataSize;
  long imageHeight;
  long imageWidth;
  long bitDepth;
  long thumbnailSize;
  long objectHandle;
};
#pragma pack(pop)

// Records the bundle hands through without reading here.
struct ZSDK_LensInformation;

}  // extern "C"

static_assert(sizeof(ZSDK_DeviceInformation) == 1857);
static_assert(sizeof(ZSDK_ImageInformation) == 88);
static_assert(offsetof(ZSDK_ImageInformation, format) == 32);
static_assert(offsetof(ZSDK_ImageInformation, dataSize) == 40);
static_assert(offsetof(ZSDK_DeviceInformation, strManufacturer) == 256);
static_assert(offsetof(ZSDK_DeviceInformation, strProductName) == 512);
static_assert(offsetof(ZSDK_DeviceInformation, strReserved1) == 1024);
static_assert(offsetof(ZSDK_DeviceInformation, strPTPVersion) == 1536);

namespace zsdk {

using H = ZSDK_CameraHandle;
using Init = long (*)(void* module);
using Exit = long (*)();
using Detect = long (*)(long interfaces, char* address, char* modelName, long* count);
using Open = long (*)(long index, H* handle, ZSDK_UserCallback callback, unsigned long user);
using OneHandle = long (*)(H);
using GetErrorNumber = long (*)(H, long* apiCode, long* errorCode);
using GetVersionString = long (*)(char* version);
using GetDeviceInfo = long (*)(H, ZSDK_DeviceInformation*);
using GetDeviceInfoEx = long (*)(H, ZSDK_DeviceInformation*, long* numApiCodes, long* apiCodes);
using HandleText = long (*)(H, char* text);
using GetLensInfo = long (*)(H, ZSDK_LensInformation*);
using CapList = long (*)(H, long* count, long* values);
using SetValue = long (*)(H, long value);
using GetValue = long (*)(H, long* value);
using GetTwoValues = long (*)(H, long* first, long* second);
using Release = long (*)(H, long mode, long* shotOpt, long* status);
using ReadImageInfo = long (*)(H, ZSDK_ImageInformation*);
using ReadData = long (*)(H, unsigned char* data, long size);
using CapShutterSpeed = long (*)(H, long* count, long* speeds, long* bulbCapable);
using SetShutterSpeed = long (*)(H, long speed, long extensionBit);
using CapLensZoomPos = long (*)(H, long* count, long* positions, long* focalLengths, long* focalLengths35mm);
using CapAperture = long (*)(H, long zoomPos, long* count, long* fNumbers);
using ByApiCode = long (*)(H, long apiCode, long nArgs, ...);
using SetBackupSettings = long (*)(H, long size, void* backup);
using GetBackupSettings = long (*)(H, long* size, void* backup);
using OpenEx = long (*)(char* device, H* handle, long* cameraMode, void* option);
using GetSerialNo = long (*)(long index, char* serialNo, char* modelName);

}  // namespace zsdk
