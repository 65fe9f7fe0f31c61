#pragma once
// The module as the front uses it: the front's instance with an open camera on the simulated
// network camera, KV0022API loaded with RTLD_LOCAL and registered for the handle, and its
// functions called by API code with long arguments, as the front's routing calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "command_behaviours.h"
#include "loaded_module.h"
#include "params/composite_params.h"
#include "sdk_harness.h"
#include "sim/property_store.h"

namespace module_test {

using PropData = CCameraPropertyList::PropData;
using T = sim::ptp::DataType;
using V = std::vector<sim::PropValue>;
inline sim::PropValue I(int64_t v) { return v; }

class ModuleThroughTheFront : public sdk_test::SdkHarness {
 protected:
  void SetUp() override {
    SdkHarness::SetUp();
    if (HasFatalFailure()) return;
    DetectAndOpen();
    if (HasFatalFailure()) return;
    AddProperties();
    behaviours = sim::commands::CommandBehaviours::Install(*camera);
    module = std::make_unique<LoadedModule>(ModuleName());
    ASSERT_TRUE(module->loaded()) << dlerror();
    ASSERT_EQ(Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_InitByZSDK")(handle, Instance()), 0);
  }

  void TearDown() override {
    if (module && module->loaded() && handle)
      Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_ExitByZSDK")(handle, Instance());
    module.reset();
    SdkHarness::TearDown();
  }

  // The front also ends the module's registration of the disposed handle.
  void ForgetDisposedHandle() override {
    if (module && module->loaded() && handle)
      Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_ExitByZSDK")(handle, Instance());
    SdkHarness::ForgetDisposedHandle();
  }

  // The module under test (a fixture over another family names its own).
  virtual std::string ModuleName() const { return "KV0022API"; }

  // Properties of the functions under test that the parameter model does not carry.
  void AddProperties() {
    const std::vector<sim::PropertyModel> extra = {
        sim::PropertyModel::Integer(0x5015, T::Int16, true, 0).Range(I(-4), I(4), I(2)),
        sim::PropertyModel::Integer(0xD173, T::UInt16, true, 1).Enumeration(V{I(1), I(2), I(3)}),
        sim::PropertyModel::Integer(0xD1B3, T::UInt32, true, 10).Range(I(10), I(200000), I(10)),
        sim::PropertyModel::Integer(0xD22A, T::Int16, true, 0).Range(I(-50), I(50), I(1)),
        sim::PropertyModel::Integer(0xD22B, T::Int16, true, 0).Range(I(-40), I(40), I(1)),
        sim::PropertyModel::Integer(0xD22C, T::UInt16, true, 1).Range(I(1), I(9), I(1)),
        sim::PropertyModel::Integer(0x500A, T::UInt16, true, 1).Enumeration(V{I(1), I(2), I(0x8001)}),
    };
    camera->with_state([&](sim::CameraState& state) {
      for (const sim::PropertyModel& model : extra) state.properties.add(model);
    });
  }

  template <class Fn>
  Fn Hook(const char* name) {
    Fn fn = module->function<Fn>(name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  static constexpr std::size_t kMostArguments = 8;

  // The front's call: the code's row gives the name and the argument count, every argument a long.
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
    if (!fn || count != static_cast<long>(args.size())) return -2;
    args.resize(kMostArguments, 0);
    using Fn = long (*)(ZSDK_CameraHandle, long, long, long, long, long, long, long, long);
    return reinterpret_cast<Fn>(fn)(handle, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
  }
  static long P(void* p) { return reinterpret_cast<long>(p); }

  std::pair<long, long> ModuleLastError() {
    long api = 0, error = 0;
    Hook<long (*)(ZSDK_CameraHandle, long*, long*)>("SDK_GetErrorNumber")(handle, &api, &error);
    return {api, error};
  }

  std::unique_ptr<LoadedModule> module;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours;
};

}  // namespace module_test
