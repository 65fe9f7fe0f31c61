// The title text over a camera object whose bundle entry points report the connection framework.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_title.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

const char* g_framework = "USB";

class NoImages : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

int Connected(_KORVANELR_INFO**, char* connected) {
  *connected = 1;
  return 0;
}

int DeviceInfo(_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
  std::memset(info, 0, sizeof *info);
  std::memset(info->strManufacturer, 'M', sizeof info->strManufacturer);  // fills its field: read bounded
  std::strcpy(info->strProductName, "KV-1");
  std::strncpy(info->strPTPVersion, g_framework, sizeof info->strPTPVersion - 1);
  return 0;
}

TEST(KVTCtrlTitleName, ConnectionSuffixFollowsTheFramework) {
  NoImages service;
  auto camera = std::make_unique<CKVCamera>(&service);
  CKVCamera::m_pfnIsCameraConnect = &Connected;
  CKVCamera::m_pfnGetDeviceInfo = &DeviceInfo;
  {
    KVTCtrlTitlePain title;
    const std::string base = std::string(256, 'M') + " KV-1";
    const struct {
      const char* framework;
      std::string expected;
    } cases[] = {{"USB", base + "(USB)"},      {"IP", base + "(NETWORK)"}, {"ETHER", base + "(NETWORK)"},
                 {"IP(Wi-Fi)", base},          {"USB2", base},             {"", base}};
    for (const auto& c : cases) {
      g_framework = c.framework;
      EXPECT_EQ(title.GetCameraNameWithFramework(), c.expected) << c.framework;
    }
  }
  CKVCamera::m_pfnIsCameraConnect = nullptr;
  CKVCamera::m_pfnGetDeviceInfo = nullptr;
  camera.reset();
}

}  // namespace
