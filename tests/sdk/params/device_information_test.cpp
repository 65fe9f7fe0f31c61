#include "params/device_information.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(DeviceInformation, TextsAtTheirOffsetsAndReservedAreasZero) {
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  std::memset(info.get(), 0, sizeof *info);
  info->StandardVersion = 100;
  std::strcpy(info->Manufacturer, "Korvane");
  std::strcpy(info->Model, "KV0022");
  std::strcpy(info->DeviceVersion, "1.10");
  std::memset(info->SerialNumber, '7', sizeof info->SerialNumber);  // no terminator from the camera

  ZSDK_DeviceInformation out;
  std::memset(&out, 0, sizeof out);
  params::FillDeviceInformation(*info, out);
  const char* bytes = reinterpret_cast<const char*>(&out);
  EXPECT_STREQ(bytes + 0, "Korvane");
  EXPECT_STREQ(bytes + 256, "Korvane");
  EXPECT_STREQ(bytes + 512, "KV0022");
  EXPECT_STREQ(bytes + 768, "1.10");
  EXPECT_EQ(std::strlen(bytes + 1280), 255u);
  EXPECT_STREQ(bytes + 1536, "1.00");
  for (size_t i = 1024; i < 1280; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[1792], 0);
  for (size_t i = 1825; i < 1857; ++i) ASSERT_EQ(bytes[i], 0) << i;

  info->StandardVersion = 110;
  params::FillDeviceInformation(*info, out);
  EXPECT_STREQ(out.strPTPVersion, "1.10");
}

}  // namespace
