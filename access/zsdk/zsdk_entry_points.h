#pragma once
// The SDK front's C interface as the bundle binds it: the front's own header for the records and
// the handle and callback types, and one function-pointer type per entry point the bundle looks up.
#include <zsdk/zsdk.h>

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
