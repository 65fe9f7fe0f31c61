/*
 * Saves a camera's identity and shooting conditions to a profile file and reads conditions back
 * into a property map. Both directions use the CONDITION section and the same key names, which
 * must stay equal. Which exposure keys are written depends on AEMode, and LoadCameraSetting skips
 * absent keys, so the loaded map may lack some of them. The focus area is written but not read
 * back.
 */
#include "controllers/camera_setting_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/profile.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

constexpr const char* kCamera = "CAMERA";
constexpr const char* kCondition = "CONDITION";

// A record text read no further than its field, whether or not the camera terminated it.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// A missing key reads as 0, so a missing AEMode selects none of the exposure keys that depend on
// it.
long LongOf(DevicePropMap* values, const char* key) {
  auto it = values->find(key);
  return it != values->end() ? it->second.LongValue() : 0;
}

bool IsExposureMode(long mode) { return mode == 1 || mode == 3 || mode == 4 || mode == 6; }

}  // namespace

int WritePrivateProfileLong(const char* section, const char* key, long value, const char* path) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  return WritePrivateProfileString(section, key, text, path);
}

void SaveCameraSetting(const char* path, ZSDK_DeviceInformation* info, DevicePropMap* values) {
  const std::string model = FieldText(info->strManufacturer, sizeof info->strManufacturer) + " " +
                            FieldText(info->strProductName, sizeof info->strProductName);
  WritePrivateProfileString(kCamera, "MODEL", model.c_str(), path);
  WritePrivateProfileString(kCamera, "VERSION", FieldText(info->strFirmware, sizeof info->strFirmware).c_str(), path);

  const long aeMode = LongOf(values, "AEMode");
  WritePrivateProfileLong(kCondition, "AEMode", aeMode, path);
  WritePrivateProfileLong(kCondition, "DynamicRange", LongOf(values, "DynamicRange"), path);
  WritePrivateProfileLong(kCondition, "Sensitivity", LongOf(values, "Sensitivity"), path);
  // AEMode 1 stores Aperture and ShutterSpeed, 3 Aperture and ExposureBias, 4 ShutterSpeed and
  // ExposureBias, 6 ExposureBias alone.
  if (aeMode == 1 || aeMode == 3) WritePrivateProfileLong(kCondition, "Aperture", LongOf(values, "Aperture"), path);
  if (aeMode == 1 || aeMode == 4)
    WritePrivateProfileLong(kCondition, "ShutterSpeed", LongOf(values, "ShutterSpeed"), path);
  if (aeMode == 3 || aeMode == 4 || aeMode == 6)
    WritePrivateProfileLong(kCondition, "ExposureBias", LongOf(values, "ExposureBias"), path);
  WritePrivateProfileLong(kCondition, "MeteringMode", LongOf(values, "MeteringMode"), path);
  const long focusMode = LongOf(values, "FocusMode");
  WritePrivateProfileLong(kCondition, "FocusMode", focusMode, path);
  if (focusMode == 1) WritePrivateProfileLong(kCondition, "AFMode", LongOf(values, "AFMode"), path);

  SDK_FocusArea area{};
  auto it = values->find("FocusArea");
  // The type is checked before the pointer is used; for a missing or different value, zeros are
  // stored.
  if (it != values->end() && it->second.m_nType == kPropFocusArea) area = *it->second.FocusAreaValue();
  WritePrivateProfileLong(kCondition, "FocusAreaH", area.value[0], path);
  WritePrivateProfileLong(kCondition, "FocusAreaV", area.value[1], path);
  WritePrivateProfileLong(kCondition, "FocusAreaSize", area.value[2], path);
}

void LoadCameraSetting(const char* path, DevicePropMap* values) {
  values->clear();
  static constexpr const char* kKeys[] = {"AEMode",       "DynamicRange", "Sensitivity",
                                          "Aperture",     "ShutterSpeed", "ExposureBias",
                                          "MeteringMode", "FocusMode",    "AFMode"};
  for (const char* key : kKeys) {
    char text[260] = {};
    const unsigned long length = GetPrivateProfileString(kCondition, key, "Error", text, sizeof text, path);
    // The default text marks an absent key, which then stays out of the map.
    if (length == 0 || std::strcmp(text, "Error") == 0) continue;
    // strtol sets errno on overflow but does not clear it, so an older ERANGE would count against
    // this number.
    errno = 0;
    // Base 0 also accepts prefixes: 0x10 gives 16.
    const long number = std::strtol(text, nullptr, 0);
    const bool overflow = errno == ERANGE;
    // AEMode must be 1, 3, 4 or 6, which rules out an overflowed value as well.
    if (std::strcmp(key, "AEMode") == 0 ? !IsExposureMode(number) : overflow) continue;
    values->try_emplace(key).first->second.setLogValue(number);
  }
}
