/*
 * Builds a simulated camera with the settings properties and lets tests look at and change its
 * values without going through the commands they test. Int, Text, Bytes and Put work on the
 * camera's own property values, while Pending and PendingList work on the change list kept in the
 * harness's data. SetUp has to run first: it checks the harness and stops the polling, which would
 * otherwise add changes and traffic of its own.
 */
#include "settings_fixture.h"

#include <variant>

#include "image/camera_state.h"
#include "params/prop_data.h"
#include "sim/settings/settings_model.h"

namespace e2e {

namespace {
// The settings properties are added before the harness is built from this configuration.
sim::CameraConfig SettingsConfig() {
  sim::CameraConfig config = EmptyCardConfig();
  sim::settings::AddSettingsProperties(config);
  return config;
}
}  // namespace

// The harness member is declared before sim and so is built first, which the behaviours need
// because they are installed on its camera.
SettingsCamera::SettingsCamera()
    : h(sim::commands::Settings{}, SettingsConfig()), sim(sim::settings::InstallSettingsBehaviours(h.camera())) {}

void SettingsCamera::SetUp() {
  // A failed check returns at once, so StopPolling is not called on a harness that did not start.
  ASSERT_TRUE(h.ok()) << h.failure();
  h.StopPolling();
}

int64_t SettingsCamera::Int(uint16_t code) {
  const auto v = h.camera().property_value(code);
  // An absent property or one of another type gives INT64_MIN, so a comparison fails instead of
  // std::get throwing.
  return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : INT64_MIN;
}

std::string SettingsCamera::Text(uint16_t code) {
  const auto v = h.camera().property_value(code);
  // The marker keeps an absent property apart from one holding an empty text.
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
}

void SettingsCamera::Put(uint16_t code, int64_t value) { ASSERT_TRUE(h.camera().set_property_value(code, value)); }
void SettingsCamera::Put(uint16_t code, std::string value) {
  ASSERT_TRUE(h.camera().set_property_value(code, std::move(value)));
}

std::vector<uint8_t> SettingsCamera::Bytes(uint16_t code) {
  const auto v = h.camera().property_value(code);
  // An empty result can mean an absent property, another type or an empty dataset.
  return v && std::holds_alternative<std::vector<uint8_t>>(*v) ? std::get<std::vector<uint8_t>>(*v)
                                                               : std::vector<uint8_t>{};
}

void SettingsCamera::Put(uint16_t code, std::vector<uint8_t> value) {
  ASSERT_TRUE(h.camera().set_property_value(code, std::move(value)));
}

void SettingsCamera::Pending(uint16_t code, int32_t value) {
  commands::WithChangeList(h.data(), [&](params::PendingChanges& list) {
    params::AddPropData(list, CCameraPropertyList::PropData{code, value, 0});
    return NsSDK::SDKErr{0};
  });
}

std::vector<CCameraPropertyList::PropData> SettingsCamera::PendingList() {
  std::vector<CCameraPropertyList::PropData> copy;
  commands::WithChangeList(h.data(), [&](params::PendingChanges& list) {
    // The list is copied inside the callback, so the caller can walk it without further access to
    // the live one.
    copy = list;
    return NsSDK::SDKErr{0};
  });
  return copy;
}

// Each number is written low byte first: 1000 (0x3E8) becomes E8 03 00 00.
std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

}  // namespace e2e
