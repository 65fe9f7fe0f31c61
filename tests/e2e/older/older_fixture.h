#pragma once
// An older family's module as the front drives it (module_test::ModuleThroughTheFront over the
// module the case names), on a simulated camera that describes itself as those cameras do, with
// every write recorded. The polling thread is stopped so each case reads the change report itself.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "module_front_fixture.h"
#include "sim/older/older_camera.h"

namespace older_test {

class OlderModule;

// One row of a table: the module, what it shows, and the steps.
struct Case {
  const char* module;
  const char* what;
  std::function<void(OlderModule&)> run;
};

// The fourteen older families.
inline const std::vector<std::string> kOlderModules = {
    "KV0011API", "KV0013API", "KV0008API", "KV0012API", "KV0000API", "KV0010API", "KV0009API",
    "KV0006API", "KV0007API", "KV0003API", "KV0004API", "KV0002API", "KV0005API", "KV0001API",
};

// Public error numbers of the SDK errors the cases expect.
inline constexpr long kBadParameter = 0x1002;  // SDK errors 3, 4 and 5
inline constexpr long kNoData = 0x1001;        // SDK error 2
inline constexpr long kFailedRead = 0x9001;    // SDK error 22
inline constexpr long kCardBusy = 0x2004;      // SDK error 12
inline constexpr long kTimedOut = 0x2002;      // SDK error 26

class OlderModule : public module_test::ModuleThroughTheFront {
 public:
  void SetUp() override {
    ModuleThroughTheFront::SetUp();
    if (HasFatalFailure()) return;
    List().StopCheckPropList();
    sim::older::AddOlderProperties(*camera);
    writes = sim::older::WriteLog::Install(*camera);
  }

  void Use(std::string name) { module_name = std::move(name); }
  std::string ModuleName() const override { return module_name; }

  // The front's call of a row, the last stored error, the camera's values and the pending changes.
  using ModuleThroughTheFront::Call;
  using ModuleThroughTheFront::Hook;
  using ModuleThroughTheFront::ModuleLastError;
  using ModuleThroughTheFront::P;
  using SdkHarness::camera;
  using SdkHarness::Data;
  using SdkHarness::Instance;
  using SdkHarness::handle;
  using SdkHarness::List;
  using SdkHarness::report;
  using SdkHarness::SimInt;
  using SdkHarness::SimText;
  template <class Fn>
  Fn Named(const char* name) {
    EXPECT_NE(module->symbol(name), nullptr) << name;
    return Hook<Fn>(name);
  }
  void Put(uint16_t code, sim::PropValue value) { ASSERT_TRUE(camera->set_property_value(code, value)); }
  void Replace(sim::PropertyModel model) {
    camera->with_state([&](sim::CameraState& state) { state.properties.add(std::move(model)); });
  }
  // The pending changes as {code, value, sub-index} rows.
  std::vector<std::array<int, 3>> Pending() {
    std::vector<std::array<int, 3>> rows;
    for (const CCameraPropertyList::PropData& e : List().m_PropDataList) rows.push_back({e.code, e.value, e.subIndex});
    return rows;
  }
  void Pend(std::vector<CCameraPropertyList::PropData> entries) { List().m_PropDataList = std::move(entries); }

  std::shared_ptr<sim::older::WriteLog> writes;

 private:
  std::string module_name = "KV0011API";
};

// A table's cases as a parameterised test, each on a fresh camera with its module loaded.
class OlderCase : public OlderModule, public ::testing::WithParamInterface<Case> {
 public:
  void SetUp() override {
    Use(GetParam().module);
    OlderModule::SetUp();
  }
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.module) + "_" + std::to_string(info.index);
  return name;
}

}  // namespace older_test
