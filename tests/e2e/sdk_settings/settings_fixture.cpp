#include "settings_fixture.h"

#include <variant>

#include "sim/settings/settings_model.h"

namespace e2e {

namespace {
sim::CameraConfig SettingsConfig() {
  sim::CameraConfig config = EmptyCardConfig();
  sim::settings::AddSettingsProperties(config);
  return config;
}
}  // namespace

SettingsCamera::SettingsCamera() : h(sim::commands::Settings{}, SettingsConfig()) {}

void SettingsCamera::SetUp() {
  ASSERT_TRUE(h.ok());
  h.StopPolling();
}

int64_t SettingsCamera::Int(uint16_t code) {
  const auto v = h.camera().property_value(code);
  return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : INT64_MIN;
}

std::string SettingsCamera::Text(uint16_t code) {
  const auto v = h.camera().property_value(code);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
}

void SettingsCamera::Put(uint16_t code, int64_t value) { ASSERT_TRUE(h.camera().set_property_value(code, value)); }
void SettingsCamera::Put(uint16_t code, std::string value) {
  ASSERT_TRUE(h.camera().set_property_value(code, std::move(value)));
}

}  // namespace e2e
