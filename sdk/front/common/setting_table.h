#pragma once
// The model-common settings as one table: API codes, device property and PTP type of each, from
// standard_settings.def and the settings with their own classes.
#include <cstdint>

#include "qln/qln.h"

namespace front::settings {

inline constexpr int kNone = 0;

struct SettingRow {
  const char* name;
  int cap, set, get;  // kNone where the setting has no such function
  uint16_t property;
  QLN_PTP_DATA_TYPE type;
};

inline constexpr SettingRow kSettings[] = {
#define STANDARD(name, cap, set, get, code, type) {#name, cap, set, get, code, QLN_PTP_DATA_TYPE_##type},
#define EXPANDING STANDARD
#include "common/standard_settings.def"
#undef STANDARD
#undef EXPANDING
    {"PriorityMode", 0x1101, 0x1102, 0x1103, 0xD207, QLN_PTP_DATA_TYPE_UINT16},
    {"AEMode", 0x1301, 0x1302, 0x1303, 0x500E, QLN_PTP_DATA_TYPE_UINT16},
    {"ShutterSpeed", 0x1304, 0x1305, 0x1306, 0x500D, QLN_PTP_DATA_TYPE_UINT32},
    {"ExposureBias", 0x1307, 0x1308, 0x1309, 0x5010, QLN_PTP_DATA_TYPE_INT16},
    {"DynamicRange", 0x1314, 0x1315, 0x1316, 0xD007, QLN_PTP_DATA_TYPE_UINT16},
    {"LensZoomPos", 0x1321, 0x1322, 0x1323, 0xD170, QLN_PTP_DATA_TYPE_UINT16},
    {"Aperture", 0x1324, 0x1325, 0x1326, 0x5007, QLN_PTP_DATA_TYPE_UINT16},
    {"MovieShutterSpeed", 0x1340, 0x1341, 0x1342, 0xD241, QLN_PTP_DATA_TYPE_STRING},
    {"MovieExposureBias", 0x1343, 0x1344, 0x1345, 0xD243, QLN_PTP_DATA_TYPE_INT16},
    {"ForceMode", 0x1371, 0x1372, kNone, 0xD230, QLN_PTP_DATA_TYPE_UINT16},
    {"ErrorDetails", kNone, kNone, 0x1033, 0xD038, QLN_PTP_DATA_TYPE_UINT32},
};

constexpr const SettingRow* FindSetting(int apiCode) {
  for (const SettingRow& row : kSettings)
    if (apiCode != kNone && (row.cap == apiCode || row.set == apiCode || row.get == apiCode)) return &row;
  return nullptr;
}

}  // namespace front::settings
