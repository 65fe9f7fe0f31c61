#pragma once
// KV0022API loaded as the front loads it and registered for the harness's open camera; functions
// are reached by API code through ZSDK_APICode2APIInfo and called with long arguments, as the
// front's routing calls them.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "command_behaviours.h"
#include "loaded_module.h"
#include "sdk_harness.h"
#include "sim/property_store.h"

namespace blocks_test {

using T = sim::ptp::DataType;
using V = std::vector<sim::PropValue>;
inline sim::PropValue I(int64_t v) { return v; }

class ModuleBlocks : public sdk_test::SdkHarness {
 protected:
  static constexpr size_t kMaxArguments = 10;

  void SetUp() override {
    SdkHarness::SetUp();
    if (HasFatalFailure()) return;
    DetectAndOpen();
    if (HasFatalFailure()) return;
    behaviours = sim::commands::CommandBehaviours::Install(*camera);
    module = std::make_unique<LoadedModule>("KV0022API");
    ASSERT_TRUE(module->loaded()) << dlerror();
    ASSERT_EQ(Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_InitByZSDK")(handle, Instance()), 0);
  }

  void TearDown() override {
    if (module && module->loaded() && handle)
      Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_ExitByZSDK")(handle, Instance());
    module.reset();
    SdkHarness::TearDown();
  }

  void AddModels(const std::vector<sim::PropertyModel>& models) {
    camera->with_state([&](sim::CameraState& state) {
      for (const sim::PropertyModel& model : models) state.properties.add(model);
    });
  }

  // Every value written to the camera-action property from now on lands in `actions`, in order, and
  // is accepted (what the camera then does is its own business).
  void RecordCameraActions() {
    camera->set_property_behaviour(
        0xD17F, sim::PropertyBehaviour{[this](sim::CameraState&, sim::PropertyModel&, sim::PropValue& value) -> uint16_t {
                                         actions.push_back(std::get<int64_t>(value));
                                         return sim::ptp::rc::OK;
                                       },
                                       nullptr});
  }

  template <class Fn>
  Fn Hook(const char* name) {
    Fn fn = module->function<Fn>(name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  // The name and signature of code's row, or empty when the table has none.
  std::pair<std::string, std::string> Row(long code) {
    char name[256] = {};
    char signature[256] = {};
    long count = -1;
    if (Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo")(code, name, &count, signature) != 0)
      return {};
    return {name, signature};
  }

  // The front's call: the row gives the name and the argument count, every argument a long.
  long Call(long code, std::vector<long> args) {
    char name[256];
    char signature[256];
    long count = -1;
    if (Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo")(code, name, &count, signature) != 0) {
      ADD_FAILURE() << "no row for " << std::hex << code;
      return -2;
    }
    EXPECT_EQ(count, static_cast<long>(args.size())) << name;
    void* fn = module->symbol(name);
    EXPECT_NE(fn, nullptr) << name;
    if (!fn || count != static_cast<long>(args.size()) || args.size() > kMaxArguments) return -2;
    args.resize(kMaxArguments, 0);
    using Fn = long (*)(ZSDK_CameraHandle, long, long, long, long, long, long, long, long, long, long);
    return reinterpret_cast<Fn>(fn)(handle, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
                                    args[8], args[9]);
  }
  static long P(const void* p) { return reinterpret_cast<long>(p); }

  // The (API code, SDK error) the module recorded for the handle's last failure.
  std::pair<long, long> LastError() {
    long api = 0, error = 0;
    Hook<long (*)(ZSDK_CameraHandle, long*, long*)>("SDK_GetErrorNumber")(handle, &api, &error);
    return {api, error};
  }

  std::unique_ptr<LoadedModule> module;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours;
  std::vector<int64_t> actions;
};

}  // namespace blocks_test
