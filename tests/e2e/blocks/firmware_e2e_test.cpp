// Firmware updates through the front's routing, on the virtual clock: the whole update ends the
// camera's session and frees its instance; a failed update keeps it; bad arguments send
// nothing.
#include <thread>
#include <vector>

#include "blocks_fixture.h"
#include "port/clock.h"
#include "sim/settings/firmware_update.h"

namespace {

using namespace blocks_test;

// A firmware image of kind 1 (64 bytes skipped), version 3.20.
std::vector<uint8_t> FirmwareImage(size_t payload = 4096) { return sim::settings::FirmwareImage(1, 0x03, 0x20, 64, payload); }

class Firmware : public ModuleBlocks {
 protected:
  // The update runs off the main thread, as an application's worker runs it, so the status wait
  // sleeps on the injectable clock.
  long Update(long code, const std::vector<uint8_t>& image, sim::settings::FirmwareSettings settings) {
    AddModels(sim::settings::FirmwareProperties());
    update = sim::settings::FirmwareUpdate::Install(*camera, settings);
    long result = -2;
    std::thread worker([&] { result = Call(code, {P(image.data()), static_cast<long>(image.size())}); });
    worker.join();
    return result;
  }
  port::VirtualClock clock{std::chrono::milliseconds(100)};
  std::shared_ptr<sim::settings::FirmwareUpdate> update;
};

TEST_F(Firmware, WholeUpdateEndsTheSessionAndFreesTheInstance) {
  port::ScopedClock virtualTime(clock);
  CSDKAPI* instance = Instance();
  const std::vector<uint8_t> image = FirmwareImage(200000);
  ASSERT_EQ(Update(0x4105, image, {.update_ms = 30000, .outcome = 100}), 0);
  EXPECT_EQ(update->Steps(), (std::vector<std::string>{"info", "image", "status", "power-off"}));
  EXPECT_EQ(update->ImageBytes(), image.size());
  const std::vector<uint8_t> info = update->ObjectInfo();
  ASSERT_EQ(info.size(), 114u);
  EXPECT_EQ(info[4] | (info[5] << 8), 0xB802);
  EXPECT_TRUE(update->PoweredOff());
  // The module no longer serves the handle: the camera reboots and is opened anew.
  long timing = 0;
  EXPECT_EQ(Call(0x4109, {P(&timing)}), -1);
  EXPECT_EQ(CCameraHandleData::GetCameraHandleData(handle), nullptr);
  ForgetDisposedHandle();  // disposed by the update: nothing left to close
  // The rebooted camera is found again and opened on the instance the update freed.
  DetectAndOpen();
  EXPECT_EQ(Instance(), instance);
}

TEST_F(Firmware, FailedUpdatesKeepTheCamera) {
  port::ScopedClock virtualTime(clock);
  struct Case {
    long code;
    int64_t outcome;
  };
  const Case cases[] = {{0x4106, 101}, {0x4260, 101}};  // the camera reports that the update failed
  for (const Case& c : cases) {
    EXPECT_EQ(Update(c.code, FirmwareImage(), {.update_ms = 1000, .outcome = c.outcome}), -1) << c.outcome;
    EXPECT_EQ(LastError().first, c.code);
    EXPECT_FALSE(update->PoweredOff());
    EXPECT_GE(update->StatusReads(), 2);
    EXPECT_NE(CSDKAPI::GetInstance(handle, true), nullptr);
  }
}

TEST_F(Firmware, BadArgumentsSendNothing) {
  const std::vector<uint8_t> image = FirmwareImage();
  update = sim::settings::FirmwareUpdate::Install(*camera, {});
  EXPECT_EQ(Call(0x4261, {P(image.data()), 0}), -1);
  EXPECT_EQ(Call(0x4261, {0, 100}), -1);
  EXPECT_EQ(Call(0x4261, {P(image.data()), -1}), -1);
  EXPECT_TRUE(update->Steps().empty());
}

}  // namespace
