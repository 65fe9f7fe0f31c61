#include <gtest/gtest.h>

#include "open/device_text.h"

namespace {

using front::DeviceText;
using Kind = DeviceText::Kind;

TEST(DeviceText, FormsOfTheText) {
  struct Case {
    const char* text;
    Kind kind;
    long index;
    const char* address;
  } cases[] = {
      {"IDEX:1", Kind::kIndex, 1, ""},
      {"ENUM:1", Kind::kIndex, 1, ""},
      {"IDEX", Kind::kIndex, 0, ""},
      {"IDEX:", Kind::kIndex, 0, ""},
      {"IDEX:x", Kind::kIndex, 0, ""},
      {"IDEX:12:3", Kind::kIndex, 12, ""},
      {"V4IP:192.168.0.10", Kind::kAddress, 0, "192.168.0.10"},
      {"IPV4:10.0.0.1", Kind::kAddress, 0, "10.0.0.1"},
      {"V4IP", Kind::kAddress, 0, ""},
      {"USB:1", Kind::kUnknown, 0, ""},
      {"", Kind::kUnknown, 0, ""},
  };
  for (const auto& c : cases) {
    DeviceText d = front::ParseDeviceText(c.text);
    EXPECT_EQ(d.kind, c.kind) << c.text;
    EXPECT_EQ(d.index, c.index) << c.text;
    EXPECT_EQ(d.address, c.address) << c.text;
  }
}

TEST(DeviceText, AddressesFirstByteFirst) {
  const uint32_t a = 192u | (168u << 8) | (0u << 16) | (10u << 24);
  EXPECT_EQ(front::DottedAddress(a), "192.168.0.10");
  EXPECT_EQ(front::ZeroPaddedAddress(a), "192.168.000.010");
  EXPECT_EQ(front::DottedAddress(0xFFFFFFFFu), "255.255.255.255");
}

}  // namespace
