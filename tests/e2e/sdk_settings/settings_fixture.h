#pragma once
// A camera with the settings properties behind the command families' harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "harness.h"
#include "sim/settings/settings_behaviours.h"

namespace e2e {

class SettingsCamera : public ::testing::Test {
 protected:
  SettingsCamera();
  void SetUp() override;

  int64_t Int(uint16_t code);
  std::string Text(uint16_t code);
  void Put(uint16_t code, int64_t value);
  void Put(uint16_t code, std::string value);
  uint64_t Writes() { return h.camera().operation_count(0x1016); }
  uint64_t Reads() { return h.camera().operation_count(0x1015); }
  std::vector<uint8_t> Bytes(uint16_t code);
  void Put(uint16_t code, std::vector<uint8_t> value);
  // Puts a pending change into the camera's property list, as the polling does.
  void Pending(uint16_t code, int32_t value);
  std::vector<CCameraPropertyList::PropData> PendingList();

  CommandsHarness h;
  sim::settings::SettingsBehaviours sim;
};

std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values);

}  // namespace e2e
