#pragma once
// A snapshot of the camera's exposure and focus settings in an INI text file, and its loading.
#include "camera/device_prop_value.h"

struct ZSDK_DeviceInformation;

// Writes the camera's names and the settings of the map; which exposure values go in depends on
// the exposure mode. A failed write is not reported.
void SaveCameraSetting(const char* path, ZSDK_DeviceInformation* info, DevicePropMap* values);
// Empties the map, then adds an integer entry for each setting the file holds.
void LoadCameraSetting(const char* path, DevicePropMap* values);
int WritePrivateProfileLong(const char* section, const char* key, long value, const char* path);
