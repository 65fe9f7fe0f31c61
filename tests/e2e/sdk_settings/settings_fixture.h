#pragma once
// A camera with the settings properties behind the command families' harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "harness.h"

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

  CommandsHarness h;
};

}  // namespace e2e
