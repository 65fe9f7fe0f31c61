// The camera-settings backup and the body and lens firmware updates through ZAMOAPI.bundle against
// the simulated camera, on the network and on USB. The bundle keeps its own system clock, so the
// camera's update takes a little over one 500 ms status poll.
#include <algorithm>
#include <functional>
#include <mutex>
#include <numeric>

#include "front_camera_fixture.h"
#include "sim/object_store.h"
#include "sim/settings/firmware_update.h"

namespace {

constexpr uint16_t kOpGetObjectInfo = 0x1008, kOpGetObject = 0x1009;
constexpr uint16_t kOpSendObjectInfo = 0x100C, kOpSendObject = 0x100D;
constexpr uint16_t kBackupFormat = 0x5000;
constexpr long kPublicArgument = 0x1002, kPublicNotOpen = 0x1003, kPublicUpdateFailed = 0x9100;

// The camera's settings object: what the host sent last, served back as object 0.
struct SettingsObject {
  std::mutex lock;
  std::vector<uint16_t> operations;
  std::vector<uint8_t> info;
  std::vector<uint8_t> data;
};

// A firmware image of kind 1 (64 bytes skipped), version 3.20.
std::vector<uint8_t> FirmwareImage(size_t payload = 4096) { return sim::settings::FirmwareImage(1, 0x03, 0x20, 64, payload); }

class BackupAndFirmware : public FrontCameraTest {
 protected:
  void Configure(sim::CameraConfig& config) override {
    // 0xD17B, the power control, is already among the fixture's properties.
    for (const sim::PropertyModel& model : sim::settings::FirmwareProperties())
      if (model.code != 0xD17B) config.properties.push_back(model);
  }

  void Prepare(sim::Camera& camera) override {
    for (uint16_t op : {kOpSendObjectInfo, kOpSendObject})
      camera.set_operation(op, {sim::DataPhase::ToCamera, true, [this, op](sim::OperationContext& ctx) {
                                  std::lock_guard<std::mutex> hold(settings_.lock);
                                  settings_.operations.push_back(op);
                                  (op == kOpSendObjectInfo ? settings_.info : settings_.data) = ctx.request.data;
                                  return sim::Response::Code(sim::ptp::rc::OK);
                                }});
    camera.set_operation(kOpGetObjectInfo, {sim::DataPhase::None, true, [this](sim::OperationContext&) {
                                              std::lock_guard<std::mutex> hold(settings_.lock);
                                              settings_.operations.push_back(kOpGetObjectInfo);
                                              sim::ObjectInfo info;
                                              info.format = kBackupFormat;
                                              info.compressed_size = static_cast<uint32_t>(settings_.data.size());
                                              return sim::Response::Data(sim::EncodeObjectInfo(info));
                                            }});
    camera.set_operation(kOpGetObject, {sim::DataPhase::None, true, [this](sim::OperationContext&) {
                                          std::lock_guard<std::mutex> hold(settings_.lock);
                                          settings_.operations.push_back(kOpGetObject);
                                          return sim::Response::Data(settings_.data);
                                        }});
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(SetBackupSettings, "ZSDK_SetBackupSettings");
    BindExport(GetBackupSettings, "ZSDK_GetBackupSettings");
    BindExport(FirmwareVersionUp, "ZSDK_FirmwareVersionUp");
    BindExport(LensVersionUp, "ZSDK_LensVersionUp");
    BindExport(GetFirmwareVersion, "ZSDK_GetFirmwareVersion");
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
    std::lock_guard<std::mutex> hold(settings_.lock);
    settings_.operations.clear();  // what the open itself asked
  }

  std::vector<uint16_t> Operations() {
    std::lock_guard<std::mutex> hold(settings_.lock);
    return settings_.operations;
  }
  void ServeBackup(std::vector<uint8_t> data) {
    std::lock_guard<std::mutex> hold(settings_.lock);
    settings_.data = std::move(data);
  }

  long (*SetBackupSettings)(Handle, long, void*) = nullptr;
  long (*GetBackupSettings)(Handle, long*, void*) = nullptr;
  long (*FirmwareVersionUp)(Handle, void*, long) = nullptr;
  long (*LensVersionUp)(Handle, void*, long) = nullptr;
  long (*GetFirmwareVersion)(Handle, char*) = nullptr;
  SettingsObject settings_;
};

TEST_P(BackupAndFirmware, BackupWrittenThenReadBackWhole) {
  std::vector<uint8_t> backup(70000);
  std::iota(backup.begin(), backup.end(), uint8_t{3});
  ASSERT_EQ(SetBackupSettings(handle_, static_cast<long>(backup.size()), backup.data()), 0) << LastError(api_, handle_);
  EXPECT_EQ(Operations(), (std::vector<uint16_t>{kOpSendObjectInfo, kOpSendObject}));
  {
    std::lock_guard<std::mutex> hold(settings_.lock);
    ASSERT_GE(settings_.info.size(), 12u);
    EXPECT_EQ(settings_.info[4] | (settings_.info[5] << 8), kBackupFormat);
    uint32_t announced = 0;
    for (int i = 0; i < 4; ++i) announced |= uint32_t{settings_.info[8 + i]} << (8 * i);
    EXPECT_EQ(announced, backup.size());
    EXPECT_EQ(settings_.data, backup);
  }

  long size = -1;
  ASSERT_EQ(GetBackupSettings(handle_, &size, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(size, static_cast<long>(backup.size()));
  EXPECT_EQ(Operations().back(), kOpGetObjectInfo) << "the size query reads no object";

  std::vector<uint8_t> room(static_cast<size_t>(size), 0);
  ASSERT_EQ(GetBackupSettings(handle_, &size, room.data()), 0) << LastError(api_, handle_);
  EXPECT_EQ(size, static_cast<long>(backup.size()));
  EXPECT_EQ(room, backup);
}

TEST_P(BackupAndFirmware, BackupLargerThanTheRoomIsNotRead) {
  ServeBackup(std::vector<uint8_t>(5000, 0x5A));
  std::vector<uint8_t> small(3000 + 16, 0xEE);
  long size = 3000;
  EXPECT_EQ(GetBackupSettings(handle_, &size, small.data()), -1);
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1376, kPublicArgument}));
  EXPECT_EQ(std::count(small.begin(), small.end(), 0xEE), static_cast<long>(small.size())) << "nothing read";
  const std::vector<uint16_t> operations = Operations();
  EXPECT_EQ(std::count(operations.begin(), operations.end(), kOpGetObject), 0);
}

TEST_P(BackupAndFirmware, BackupArgumentsAreCheckedBeforeTheCamera) {
  uint8_t byte = 0;
  struct Case {
    const char* what;
    std::function<long()> call;
    ErrorPair error;
  };
  const Case cases[] = {
      {"set without data", [&] { return SetBackupSettings(handle_, 10, nullptr); }, {0x1375, kPublicArgument}},
      {"set with a negative size", [&] { return SetBackupSettings(handle_, -1, &byte); }, {0x1375, kPublicArgument}},
      {"get without a size", [&] { return GetBackupSettings(handle_, nullptr, &byte); }, {0x1376, kPublicArgument}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), -1) << c.what;
    EXPECT_EQ(LastError(api_, handle_), c.error) << c.what;
  }
  EXPECT_TRUE(Operations().empty());
}

TEST_P(BackupAndFirmware, WholeUpdatePowersOffAndEndsTheHandle) {
  struct Case {
    long (*update)(Handle, void*, long);
    uint16_t format;
  };
  // A body update, then (the camera opened anew) a lens update.
  const Case cases[] = {{FirmwareVersionUp, 0xB802}, {LensVersionUp, 0xC802}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    if (!handle_) {
      ASSERT_EQ(api_.Exit(), 0);
      ASSERT_NO_FATAL_FAILURE(OpenCamera());
    }
    auto update = sim::settings::FirmwareUpdate::Install(*camera_, {.update_ms = 300, .outcome = 100});
    std::vector<uint8_t> image = FirmwareImage(200000);
    ASSERT_EQ(c.update(handle_, image.data(), static_cast<long>(image.size())), 0) << LastError(api_, handle_);
    EXPECT_EQ(update->Steps(), (std::vector<std::string>{"info", "image", "status", "power-off"}));
    EXPECT_EQ(update->ImageBytes(), image.size());
    const std::vector<uint8_t> info = update->ObjectInfo();
    ASSERT_EQ(info.size(), 114u);
    EXPECT_EQ(info[4] | (info[5] << 8), c.format);
    EXPECT_GE(update->StatusReads(), 2) << "polled until the camera reported 100";
    EXPECT_TRUE(update->PoweredOff());

    // The handle is gone: the front and the module refuse it without touching its data.
    char version[16];
    EXPECT_EQ(GetFirmwareVersion(handle_, version), -1);
    long timing = 0;
    EXPECT_EQ(api_.GetProp(handle_, 0x4109, 1, &timing), -1);
    EXPECT_EQ(api_.Close(handle_), -1);
    EXPECT_EQ(LastError(api_, handle_).number, kPublicNotOpen);
    handle_ = nullptr;
  }
  // The instance was freed: the camera opens again and answers.
  ASSERT_EQ(api_.Exit(), 0);
  ASSERT_NO_FATAL_FAILURE(OpenCamera());
  char version[16];
  EXPECT_EQ(GetFirmwareVersion(handle_, version), 0) << LastError(api_, handle_);
}

TEST_P(BackupAndFirmware, FailedUpdateKeepsTheHandle) {
  auto update = sim::settings::FirmwareUpdate::Install(*camera_, {.update_ms = 300, .outcome = 101});
  std::vector<uint8_t> image = FirmwareImage(4096);
  EXPECT_EQ(LensVersionUp(handle_, image.data(), static_cast<long>(image.size())), -1);
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x4106, kPublicUpdateFailed}));
  EXPECT_EQ(update->Steps(), (std::vector<std::string>{"info", "image", "status"}));
  EXPECT_FALSE(update->PoweredOff());
  char version[16];
  EXPECT_EQ(GetFirmwareVersion(handle_, version), 0) << LastError(api_, handle_);
}

TEST_P(BackupAndFirmware, BadUpdateArgumentsSendNothing) {
  auto update = sim::settings::FirmwareUpdate::Install(*camera_, {});
  std::vector<uint8_t> image = FirmwareImage(4096);
  struct Case {
    void* data;
    long size;
    ErrorPair error;
  };
  const Case cases[] = {
      {nullptr, 100, {0x4105, kPublicArgument}},           // SDK error 3
      {image.data(), 0, {0x4105, kPublicArgument}},        // SDK error 4
      {image.data(), -1, {0x4105, kPublicArgument}},
      {image.data(), 1L << 40, {0x4105, kPublicArgument}},  // more than the 32-bit size carries
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirmwareVersionUp(handle_, c.data, c.size), -1) << c.size;
    EXPECT_EQ(LastError(api_, handle_), c.error) << c.size;
  }
  EXPECT_TRUE(update->Steps().empty());
  char version[16];
  EXPECT_EQ(GetFirmwareVersion(handle_, version), 0) << LastError(api_, handle_);
}

// The module's own update, reached through the front's routing, disposes of the handle data in
// the module; the front then lets go of its share of the handle, so the SDK still exits and the
// camera opens again.
TEST_P(BackupAndFirmware, RoutedUpdateEndsTheHandleOnTheFrontsSideToo) {
  auto update = sim::settings::FirmwareUpdate::Install(*camera_, {.update_ms = 300, .outcome = 100});
  std::vector<uint8_t> image = FirmwareImage(4096);
  ASSERT_EQ(api_.SetProp(handle_, 0x4105, 2, image.data(), static_cast<long>(image.size())), 0)
      << LastError(api_, handle_);
  EXPECT_TRUE(update->PoweredOff());
  char version[16];
  EXPECT_EQ(GetFirmwareVersion(handle_, version), -1);
  long timing = 0;
  EXPECT_EQ(api_.GetProp(handle_, 0x4109, 1, &timing), -1);
  handle_ = nullptr;
  EXPECT_EQ(api_.Exit(), 0) << "no session is left open: " << LastError(api_);
  ASSERT_NO_FATAL_FAILURE(OpenCamera());
  EXPECT_EQ(GetFirmwareVersion(handle_, version), 0) << LastError(api_, handle_);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BackupAndFirmware, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
