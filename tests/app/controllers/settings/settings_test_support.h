#pragma once
// The settings-group controllers with their caches reachable, over the scripted camera object with
// a connected camera whose product name the test chooses.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/settings/kvt_settings_controller.h"
#include "scripted_camera_fixture.h"
#include "zsdk/zsdk_entry_points.h"

namespace settings_test {

// A controller of type C whose caches the test fills as the camera object would.
template <class C>
class Open : public C {
 public:
  DeviceCapMap& Caps() { return this->m_mapCaps; }
  DevicePropMap& Values() { return this->m_mapValues; }
  void SetCaps(const char* key, std::vector<long> values) {
    auto* caps = new DeviceCapInfo;
    caps->m_nForm = 1;
    caps->m_vecValue = values;
    for (long v : values) caps->m_vecValueName.push_back("n" + std::to_string(v));
    delete Caps()[key];
    Caps()[key] = caps;
  }
  void SetValue(const char* key, long value, long status = 0, const char* text = "") {
    DevicePropValue& entry = Values()[key];
    entry.clearData();
    entry.setLogValue(value);
    entry.m_lStatus = status;
    entry.m_strValueName = text;
  }
};

inline std::string& ProductName() {
  static std::string name;
  return name;
}

class SettingsCameraTest : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    scripted::ScriptedCameraTest::SetUp();
    ProductName() = "Zelko";
    CKVCamera::m_pfnGetDeviceInfo = [](_KORVANELR_INFO**, ZSDK_DeviceInformation* out) {
      std::memset(out, 0, sizeof *out);
      std::strncpy(out->strManufacturer, "Korvane", sizeof out->strManufacturer - 1);
      std::strncpy(out->strProductName, ProductName().c_str(), sizeof out->strProductName - 1);
      return 0;
    };
  }
  void TearDown() override {
    // The camera controller keeps the camera object it was made with: it goes with this camera.
    KVTCtrlCamera::GetInstance()->Release();
    scripted::ScriptedCameraTest::TearDown();
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
  }
  static ZSDK_DeviceInformation Info(const char* product) {
    ZSDK_DeviceInformation info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.strProductName, product, sizeof info.strProductName - 1);
    return info;
  }
};

// Records the events a view callback receives.
struct ViewEvents {
  std::vector<long> events;
  static long Callback(long event, void* user, long, void*) {
    static_cast<ViewEvents*>(user)->events.push_back(event);
    return 0;
  }
};

}  // namespace settings_test

namespace settings_test {

// True when the calls starting with the prefixes appear in this order (others may come between).
inline bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  auto it = calls.begin();
  for (const std::string& prefix : prefixes) {
    it = std::find_if(it, calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    if (it == calls.end()) return false;
    ++it;
  }
  return true;
}

}  // namespace settings_test
