// Firmware commands against the simulated camera: versions, the file header, and the whole update
// on the virtual clock with its failure and time-out paths.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/camera_handle_data.h"
#include "firmware/firmware_commands.h"
#include "image/camera_state.h"
#include "settings_fixture.h"
#include "sim/settings/firmware_update.h"

namespace {

using sim::settings::FirmwareImage;

class Firmware : public e2e::SettingsCamera {
 protected:
  // The update gives up the camera handle it runs on; it gets a handle of its own on the
  // harness's session so the harness keeps its own.
  NsSDK::SDKErr Update(int api, std::vector<uint8_t> image, sim::settings::FirmwareSettings settings) {
    update = sim::settings::FirmwareUpdate::Install(h.camera(), settings);
    auto* data = new CCameraHandleData();
    data->Initialize();
    data->m_hDevice = h.data().m_hDevice;
    data->m_hSession = h.data().m_hSession;
    updateHandle = data->GetCameraHandle();
    CSDKAPI::AttachHandle(updateHandle, &h.sdk());
    CCameraCommandFirmwareVersionUp cmd(api, updateHandle);
    cmd.pData = image.data();
    cmd.lSize = static_cast<int32_t>(image.size());
    // Off the main thread, as an application's worker runs it: the status wait then sleeps on the
    // injectable clock instead of turning the main run loop.
    NsSDK::SDKErr e = 0;
    std::thread worker([&] { e = h.Exec(cmd); });
    worker.join();
    disposed = commands::HandleDataOf(updateHandle) == nullptr;
    if (!disposed) delete data;
    CSDKAPI::AttachHandle(h.handle(), &h.sdk());
    return e;
  }

  std::shared_ptr<sim::settings::FirmwareUpdate> update;
  ZSDK_CameraHandle updateHandle = nullptr;
  bool disposed = false;
};

TEST_F(Firmware, BodyAndLensVersions) {
  char body[6] = {}, lens[6] = {};
  CCameraCommandGetFirmwareVersion getBody(0x1036, h.handle());
  EXPECT_EQ(h.Exec(getBody), 3u);
  getBody.pBodyVersion = body;
  ASSERT_EQ(h.Exec(getBody), 0u);
  EXPECT_STREQ(body, "3.10");
  CCameraCommandGetFirmwareVersion getLens(0x1042, h.handle());
  getLens.pLensVersion = lens;
  ASSERT_EQ(h.Exec(getLens), 0u);
  EXPECT_STREQ(lens, "1.05");
  Put(0xD153, 0x1A05);
  ASSERT_EQ(h.Exec(getBody), 0u);
  EXPECT_STREQ(body, "1A.05");
}

TEST_F(Firmware, FileVersionFromItsHeader) {
  struct Case {
    std::vector<uint8_t> file;  // empty: no file
    unsigned err;
    const char* text;
  };
  std::vector<uint8_t> cut = FirmwareImage(3, 0x02, 0x10, 512, 0);
  cut.resize(cut.size() - 2);
  const Case cases[] = {
      {FirmwareImage(2, 0x02, 0x10, 128, 0), 0, "2.10"},
      {FirmwareImage(1, 0x12, 0x34, 64), 0, "12.34"},
      {FirmwareImage(4, 0xFFFFFFFF, 0xFFFFFFFF, 512), 0, "?.??"},
      {FirmwareImage(5, 0x02, 0x10, 512), 4, ""},
      {cut, 4, ""},
      {{}, 4, ""},
  };
  const std::string path = ::testing::TempDir() + "/firmware_" + std::to_string(getpid()) + ".dat";
  for (const Case& c : cases) {
    std::remove(path.c_str());
    if (!c.file.empty()) {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(c.file.data(), 1, c.file.size(), f);
      std::fclose(f);
    }
    char version[6] = {};
    CCameraCommandFirmwareFileVersion cmd(0x4100);
    cmd.pPath = path.c_str();
    cmd.pVersion = version;
    ASSERT_EQ(cmd.CheckParameter(), 0u);
    EXPECT_EQ(cmd.ReadFileVersion(), c.err) << c.text;
    EXPECT_STREQ(version, c.text);
  }
  std::remove(path.c_str());
  CCameraCommandFirmwareFileVersion noBuffer(0x4100);
  noBuffer.pPath = path.c_str();
  EXPECT_EQ(noBuffer.CheckParameter(), 3u);
}

TEST_F(Firmware, WholeUpdateOnTheVirtualClock) {
  h.UseVirtualClock();
  const std::vector<uint8_t> image = FirmwareImage(1, 0x03, 0x20, 64, 200000);
  ASSERT_EQ(Update(0x4105, image, {.update_ms = 30000, .outcome = 100}), 0u);
  EXPECT_EQ(update->Steps(), (std::vector<std::string>{"info", "image", "status", "power-off"}));
  EXPECT_EQ(update->ImageBytes(), image.size());
  const std::vector<uint8_t> info = update->ObjectInfo();
  ASSERT_EQ(info.size(), 114u);
  EXPECT_EQ(info[4] | (info[5] << 8), 0xB802);
  EXPECT_EQ(static_cast<size_t>(info[8] | (info[9] << 8) | (info[10] << 16) | (info[11] << 24)), image.size());
  EXPECT_EQ(info[52], 13);
  EXPECT_EQ(info[53], 'F');
  EXPECT_EQ(info[53 + 2 * 11], 't');
  EXPECT_GE(update->StatusReads(), 30000 / 500);
  EXPECT_LE(update->StatusReads(), 30000 / 500 + 2);
  EXPECT_TRUE(update->PoweredOff());
  EXPECT_TRUE(disposed);
}

TEST_F(Firmware, ObjectFormatFollowsWhatIsUpdated) {
  struct Case {
    int api;
    int format;
  };
  const Case cases[] = {{0x4105, 0xB802}, {0x4106, 0xC802}, {0x4260, 0xD802}, {0x4261, 0xE802}, {0x4100, 0}};
  for (const Case& c : cases) {
    uint8_t record[CCameraCommandFirmwareVersionUp::OBJECT_INFO_SIZE];
    CCameraCommandFirmwareVersionUp::BuildObjectInfo(c.api, 777, record);
    EXPECT_EQ(record[4] | (record[5] << 8), c.format) << std::hex << c.api;
    EXPECT_EQ(record[8] | (record[9] << 8), 777);
  }
  // The lens update end to end (one per camera: the update gives the session up).
  h.UseVirtualClock();
  ASSERT_EQ(Update(0x4106, FirmwareImage(2, 1, 1, 128), {.update_ms = 0, .outcome = 100}), 0u);
  const std::vector<uint8_t> info = update->ObjectInfo();
  EXPECT_EQ(info[4] | (info[5] << 8), 0xC802);
  EXPECT_TRUE(disposed);
}

TEST_F(Firmware, FailedAndTimedOutUpdatesKeepTheCamera) {
  h.UseVirtualClock();
  struct Case {
    int64_t outcome;
    unsigned err;
    int minReads;
  };
  const Case cases[] = {{101, 21, 2}, {7, 26, 600 * 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(Update(0x4105, FirmwareImage(1, 1, 1, 64), {.update_ms = 1000, .outcome = c.outcome}), c.err);
    EXPECT_FALSE(update->PoweredOff());
    EXPECT_FALSE(disposed);
    EXPECT_GE(update->StatusReads(), c.minReads);
    EXPECT_LE(update->StatusReads(), c.minReads + 4);
  }
}

TEST_F(Firmware, ImageCheckedBeforeAnythingIsSent) {
  struct Case {
    std::vector<uint8_t> image;
    bool null;
    unsigned err;
  };
  const Case cases[] = {
      {FirmwareImage(6, 1, 1, 64), false, 4},
      {std::vector<uint8_t>(40, 1), false, 4},
      {std::vector<uint8_t>{1, 0, 0, 0}, false, 4},
      {{}, false, 4},
      {FirmwareImage(1, 1, 1, 64), true, 3},
  };
  for (const Case& c : cases) {
    const uint64_t traffic = h.camera().transaction_count();
    CCameraCommandFirmwareVersionUp cmd(0x4105, h.handle());
    std::vector<uint8_t> image = c.image;
    cmd.pData = c.null ? nullptr : image.data();
    cmd.lSize = static_cast<int32_t>(image.size());
    if (!c.null && image.empty()) cmd.pData = reinterpret_cast<uint8_t*>(&cmd);
    EXPECT_EQ(h.Exec(cmd), c.err) << c.image.size();
    EXPECT_EQ(h.camera().transaction_count(), traffic);
  }
}

}  // namespace
