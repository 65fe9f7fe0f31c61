#include "camera/device_key_map.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<KeyWaitLimit, 36> kPriorityList = {{
    {"Mode", 0},
    {"AEMode", 0},
    {"Aperture", 0},
    {"ShutterSpeed", 0},
    {"BulbShoot", 0},
    {"Sensitivity", 0},
    {"ExposureBias", 0},
    {"FocusMode", 0},
    {"ImageSize", 0},
    {"AFMode", 0},
    {"CapNumberFocusPoint", 0},
    {"FrameGuideMode", 0},
    {"FrameGuideGridInfo", 0},
    {"ReleaseStatus", 0},
    {"ZoomAFAreaRange", 0},
    {"ViveAngleRatio", 0},
    {"FocusLimiterMode", 0},
    {"FocusLimiter", 0},
    {"FocusLimiterPos", 0},
    {"CommandDialStatus", 0},
    {"DriveMode", 0},
    {"ThroughImageZoom", 0},
    {"LensZoomPos", 0},
    {"DigitalTeleconverter", 0},
    {"FocusAreaCustom", 0},
    {"WBMode", 2},
    {"WBColorTemp", 2},
    {"MeteringMode", 2},
    {"WBTune", 2},
    {"FilmSimulation", 2},
    {"LiveViewImageSize", 2},
    {"FocusPos", 2},
    {"InterlockAEAFArea", 2},
    {"FocusSizeSingle", 2},
    {"FocusSizeZone", 2},
    {"CustomWBSize", 2},
}};

constexpr std::array<KeyDependence, 33> kDependenceList = {{
    {"SportsFinderMode", "ImageSize"},
    {"SportsFinderMode", "CropAreaFrameInfo"},
    {"SportsFinderMode", "DigitalTeleconverter"},
    {"CropMode", "ImageSize"},
    {"DynamicRange", "ShutterSpeed"},
    {"WideDynamicRange", "DynamicRange"},
    {"WideDynamicRange", "HighLightTone"},
    {"WideDynamicRange", "ShadowTone"},
    {"WideDynamicRange", "ShutterSpeed"},
    {"FilmSimulation", "BlackImageTone"},
    {"FilmSimulation", "Color"},
    {"Sensitivity", "DynamicRange"},
    {"Sensitivity", "WideDynamicRange"},
    {"Sensitivity", "Aperture"},
    {"Sensitivity", "ShutterSpeed"},
    {"FocusMode", "AFMode"},
    {"FocusMode", "FaceEyeDetectionSetting"},
    {"FocusMode", "FocusArea"},
    {"AFMode", "NumberFocusPoint"},
    {"AFMode", "FocusArea"},
    {"ImageQuality", "ImageSize"},
    {"ImageQuality", "CropAreaFrameInfo"},
    {"AEMode", "ShutterSpeed"},
    {"AEMode", "Aperture"},
    {"AEMode", "ExposureBias"},
    {"ImageSize", "CropAreaFrameInfo"},
    {"Mode", "AEMode"},
    {"SubjectDetectionSetting", "FaceDetectionSetting"},
    {"SubjectDetectionSetting", "FaceEyeDetectionSetting"},
    {"FaceDetectionSetting", "SubjectDetectionSetting"},
    {"DigitalTeleconverter", "SportsFinderMode"},
    {"DigitalTeleconverter", "CropAreaFrameInfo"},
    {"DigitalTeleconverter", "ImageSize"},
}};

}  // namespace

std::span<const KeyWaitLimit> CameraKeyMapPriorityList() { return kPriorityList; }

std::int32_t CameraKeyMapPriority(std::uint64_t hash) {
  for (const KeyWaitLimit& row : kPriorityList)
    if (to_int(row.name) == hash) return row.limit;
  return kDefaultWaitLimit;
}

std::span<const KeyDependence> CameraKeyMapDependenceList() { return kDependenceList; }

DeviceKeyMap::iterator DeviceKeyMap::findHash(std::uint64_t hash) {
  return std::find_if(begin(), end(), [hash](const DeviceKeyItem& item) { return item.hash == hash; });
}

void DeviceKeyMap::insert(const char* name, bool front) { insert(name, front, KeyMapNetworkConnected()); }

void DeviceKeyMap::insert(const char* name, bool front, bool networkConnected) {
  DeviceKeyItem item(name);
  auto present = findHash(item.hash);
  if (present != end()) {
    if (!front) return;
    erase(present);
  }
  item.limit = CameraKeyMapPriority(item.hash);
  item.count = networkConnected ? item.limit : 0;
  if (front)
    std::vector<DeviceKeyItem>::insert(begin(), std::move(item));
  else
    push_back(std::move(item));
}

void DeviceKeyMap::insertList(const std::vector<std::string>& names, bool front) {
  const bool network = KeyMapNetworkConnected();
  if (front) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) insert(it->c_str(), true, network);
  } else {
    for (const std::string& name : names) insert(name.c_str(), false, network);
  }
}

void DeviceKeyMap::erase(const char* name) {
  auto it = find(name);
  if (it != end()) erase(it);
}

void DeviceKeyMap::rotate(const DeviceKeyItem& item) {
  auto it = findHash(item.hash);
  if (it == end()) return;
  DeviceKeyItem copy = item;
  erase(it);
  push_back(std::move(copy));
}

void DeviceKeyMap::UpgradeExecWaitCount(std::uint64_t hash, std::int32_t count) {
  auto it = findHash(hash);
  if (it == end()) return;
  it->count = count;
  std::rotate(begin(), it, it + 1);
}

void DeviceKeyMap::DelayExecWaitCount() {
  for (DeviceKeyItem& item : *this)
    if (item.count < item.limit) ++item.count;
}

void DeviceKeyMap::CountDownWaiting() {
  for (DeviceKeyItem& item : *this)
    if (item.count > 0) --item.count;
}
