#pragma once
// The module e2e fixture (KV0022API loaded as the front loads it, registered for the harness's open
// camera, functions called by API code) with what the block tests add: camera models, row lookup
// and a recorder of camera actions.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "module_front_fixture.h"

namespace blocks_test {

using module_test::I;
using module_test::T;
using module_test::V;

class ModuleBlocks : public module_test::ModuleThroughTheFront {
 protected:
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

  // The name and signature of code's row, or empty when the table has none.
  std::pair<std::string, std::string> Row(long code) {
    char name[256] = {};
    char signature[256] = {};
    long count = -1;
    if (Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo")(code, name, &count, signature) != 0)
      return {};
    return {name, signature};
  }

  static long P(const void* p) { return reinterpret_cast<long>(p); }

  // The (API code, error number) the module recorded for the handle's last failure.
  std::pair<long, long> LastError() { return ModuleLastError(); }

  std::vector<int64_t> actions;
};

}  // namespace blocks_test
