// A family's module used by itself finds, on the simulated USB bus, only a camera that shows its
// family's product id and reports its model string. Families that share a model string (KV0014
// and KV0015, KV0010 and KV0012, KV0011 and KV0013) tell their cameras apart by the product id
// alone: the camera the model list gives that name belongs to the first family of each pair.
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>

#include "loaded_module.h"
#include "port/bundle.h"
#include "scoped_env.h"
#include "qln/usb_settings.h"
#include "sim/families/family_models.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "temp_dir.h"

namespace {

struct DetectionRow {
  const char* module;
  const char* model;  // the name the camera reports
  long found;
};
void PrintTo(const DetectionRow& row, std::ostream* os) { *os << row.module << " with " << row.model; }

class StandaloneDetection : public ::testing::TestWithParam<DetectionRow> {
 protected:
  void SetUp() override {
    bus_ = std::make_unique<sim::usb::VirtualBus>(dir_.file("bus"));
    ASSERT_TRUE(bus_->listening());
    // The settings this test reads, whatever a test before it in the process left: the build's
    // application, a runtime folder of its own, this bus and the maker's vendor id.
    env_.emplace_back("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR);
    env_.emplace_back("XDG_RUNTIME_DIR", dir_.path().c_str());
    env_.emplace_back("CAPDECK_USB_SIMLINK", bus_->path().c_str());
    env_.emplace_back("CAPDECK_USB_VENDOR_ID", std::to_string(qln::usb::VendorId()).c_str());
    camera_ = std::make_unique<sim::Camera>(sim::families::FamilyCameraConfig(GetParam().model));
    bus_->attach(sim::usb::MakeUsbCamera(*camera_));
    const std::string module = std::string(GetParam().module) + "API";
    bundle_ = port::Bundle::Create(std::string(CAPDECK_RESOURCES) + "/" + module + ".bundle");
    ASSERT_NE(bundle_, nullptr);
    module_ = std::make_unique<LoadedModule>(module);
    ASSERT_TRUE(module_->loaded()) << dlerror();
  }
  void TearDown() override {
    if (module_ && module_->loaded()) module_->function<long (*)()>("SDK_Exit")();
    module_.reset();
    bus_.reset();
  }

  TempDir dir_;
  std::list<test_support::ScopedEnv> env_;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  std::unique_ptr<sim::Camera> camera_;
  std::unique_ptr<port::Bundle> bundle_;
  std::unique_ptr<LoadedModule> module_;
};

TEST_P(StandaloneDetection, FindsOnlyItsFamilysCamera) {
  ASSERT_EQ(module_->function<long (*)(void*)>("SDK_Init")(bundle_.get()), 0);
  long count = -1;
  ASSERT_EQ(module_->function<long (*)(long, long*)>("SDK_Detect")(0, &count), 0);
  EXPECT_EQ(count, GetParam().found);
}

const DetectionRow kRows[] = {
    {"KV0014", "Isken", 1},  {"KV0015", "Isken", 0},  {"KV0010", "Dusko", 1}, {"KV0012", "Dusko", 0},
    {"KV0011", "Quessa", 1}, {"KV0013", "Quessa", 0}, {"KV0001", "Arven", 1}, {"KV0021", "KV0021", 1},
    {"KV0022", "KV0022", 1},
};
INSTANTIATE_TEST_SUITE_P(Families, StandaloneDetection, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DetectionRow>& info) {
                           std::string model = info.param.model;
                           std::erase(model, ' ');
                           return std::string(info.param.module) + "With" + model;
                         });

}  // namespace
