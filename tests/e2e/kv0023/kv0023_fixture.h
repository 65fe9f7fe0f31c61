#pragma once
// ZAMOAPI.bundle with KV0023API.bundle against a simulated KV0023 camera on both links; calls go
// through the front's model-dependent routing, every argument a 64-bit value.
#include <cstdint>
#include <memory>

#include "front_camera_fixture.h"
#include "sim/families/kv0023.h"

inline constexpr long kPublicBadArgument = 0x1002;  // SDK errors 4 and 5
inline constexpr long kPublicBadCameraData = 0x9100;  // SDK error 21

class KV0023Camera : public FrontCameraTest {
 protected:
  std::string Family() const override { return "KV0023"; }
  void Configure(sim::CameraConfig& config) override { sim::families::AddKV0023Properties(config); }
  void Prepare(sim::Camera& camera) override { operations_ = sim::families::InstallKV0023Operations(camera); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
  }

  static int64_t A(const void* p) { return reinterpret_cast<int64_t>(p); }
  int64_t Value(uint16_t code) const {
    auto v = camera_->property_value(code);
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
  }
  void SetCameraValue(uint16_t code, int64_t v) { ASSERT_TRUE(camera_->set_property_value(code, v)); }
  ErrorPair Error() const { return LastError(api_, handle_); }

  std::shared_ptr<sim::families::KV0023Operations> operations_;
};
