// The service's start where the application's own parts are missing: the report names what is
// missing, never a camera in use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "tether/tether_service.h"

namespace {

TEST(TetherStart, AMissingBundleIsReportedWithItsPathNotAsACameraInUse) {
  const std::filesystem::path resources =
      std::filesystem::temp_directory_path() / ("capdeck-no-bundle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(resources);
  const std::string bundle = (resources / "KorvaneLR_Pro.bundle").string();
  SetModulePath(bundle.c_str());

  int exclusions = 0;
  std::vector<std::string> missing;
  TetherStartAlerts alerts;
  alerts.exclusion = [&] { ++exclusions; };
  alerts.bundleMissing = [&](const std::string& path) { missing.push_back(path); };
  {
    CImageCaptureTetherService service(nullptr);
    EXPECT_FALSE(service.Start(alerts));
  }
  SetModulePath("");
  std::filesystem::remove_all(resources);

  EXPECT_EQ(exclusions, 0);
  EXPECT_EQ(missing, std::vector<std::string>{bundle});
}

}  // namespace
