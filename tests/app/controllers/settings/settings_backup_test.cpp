// The camera-settings backup over the scripted bundle: the proposed name, a block read, saved and
// written back, a refused block, an empty block and a camera opened in mode 6.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "camera/backup_data_check.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "settings_test_support.h"
#include "scoped_temp_dir.h"

namespace {

class SettingsBackupTest : public settings_test::SettingsCameraTest {
 protected:
  void SetUp() override {
    settings_test::SettingsCameraTest::SetUp();
    // "ReleaseStatus" in the camera object's condition: no AF or AE lock to release.
    const long released[2] = {0, 0};
    camera_->StoreConditionBytes(offsetof(KVCAMERA_CONDITION, ReleaseStatus), released, sizeof released);
    ASSERT_TRUE(tmp_.made());
  }
  long Count(long event) { return static_cast<long>(std::count(scripted::Events().begin(), scripted::Events().end(), event)); }
  ScopedTempDir tmp_{"capdeck-backup"};
  const std::filesystem::path dir_ = tmp_.path();
};

TEST_F(SettingsBackupTest, ProposedNameKeepsItsBlanksAndStaysOneFileName) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  const char maker[] = "Korvane";
  const char product[] = "Zelko";
  EXPECT_EQ(KVTCtrlSetUp::BackupFileName(maker, sizeof maker, product, sizeof product, t), "Korvane_Zelko_2026 3 5_ 907.dat");
  t.tm_mon = 10, t.tm_mday = 23, t.tm_hour = 17;
  EXPECT_EQ(KVTCtrlSetUp::BackupFileName(maker, sizeof maker, product, sizeof product, t), "Korvane_Zelko_20261123_1707.dat");

  // Slashes and leading dots dropped; an unterminated field read to its end; the whole cut to 255
  // bytes with the date kept.
  const char tricky[] = "../a/b";
  std::string longMaker(256, 'M');
  const std::string name = KVTCtrlSetUp::BackupFileName(longMaker.data(), 256, tricky, sizeof tricky, t);
  EXPECT_EQ(name.size(), 255u);
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.substr(name.size() - 21), "_ab_20261123_1707.dat");
  EXPECT_EQ(name.substr(0, 234), std::string(234, 'M'));
  const std::string dots = KVTCtrlSetUp::BackupFileName("...", 4, "..", 3, t);
  EXPECT_EQ(dots, "__20261123_1707.dat");

  KVTCtrlSetUp ctrl;
  EXPECT_EQ(ctrl.GetBackupSaveFileName().rfind("Korvane_Zelko_", 0), 0u);
  EXPECT_EQ(ctrl.GetBackupSettingsCapNames(), (std::vector<std::string>{"READ", "SAVE"}));
}

TEST_F(SettingsBackupTest, ABlockSavedAndWrittenBackRestoresTheCamera) {
  const std::vector<unsigned char> settings = {0x10, 0x20, 0x30, 0x00, 0xFF, 0x42, 0x07};
  cam_.backup = settings;
  cam_.priority = 1;
  KVTCtrlSetUp ctrl;
  long length = -5;
  std::unique_ptr<unsigned char[]> block(ctrl.GetBackupSettings(&length));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(length, static_cast<long>(settings.size()));
  EXPECT_EQ(std::vector<unsigned char>(block.get(), block.get() + length), settings);
  // Priority was taken for the read and given back.
  EXPECT_TRUE(settings_test::InOrder(cam_.log.Texts(), {"SetAppCameraPriorityMode 2 500", "GetBackupSettings size",
                                                        "GetBackupSettings data", "SetAppCameraPriorityMode 1"}));
  EXPECT_EQ(cam_.priority, 1);

  const std::filesystem::path file = dir_ / ctrl.GetBackupSaveFileName();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(block.get()), length);
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, settings);  // the file holds the block and nothing else

  cam_.backup = {0x01};  // the camera's settings changed since
  scripted::Events().clear();
  ErrorSetBackupData error{5};
  EXPECT_EQ(ctrl.SetBackupSettings(saved.data(), static_cast<long>(saved.size()), &error), 0);
  EXPECT_EQ(error.error, 0);
  EXPECT_EQ(cam_.backup, settings);
  EXPECT_EQ(Count(kEventControlsBlocked), 1);
  EXPECT_EQ(Count(kEventControlsAllowed), 1);
  EXPECT_EQ(cam_.priority, 1);
}

TEST_F(SettingsBackupTest, ARefusedBlockChangesNothing) {
  // A checked version for a listed model carrying the maker's marker.
  std::vector<unsigned char> block(64, 0);
  std::memcpy(block.data() + camera::kBackupVersionOffset, "0100", 4);
  std::memcpy(block.data() + camera::kBackupModelOffset, "Arven", 5);
  std::memcpy(block.data() + 40, camera::kBackupMarker, camera::kBackupMarkerSize);
  KVTCtrlSetUp ctrl;
  cam_.log.Clear();
  scripted::Events().clear();
  ErrorSetBackupData error;
  EXPECT_EQ(ctrl.SetBackupSettings(block.data(), static_cast<long>(block.size()), &error), -1);
  EXPECT_EQ(error.error, 1);
  EXPECT_TRUE(scripted::Events().empty());
  EXPECT_TRUE(cam_.log.Texts().empty());

  // Refused by the camera with its block error: reported as the block's fault.
  block[40] = 0;
  cam_.setBackup.Push(0x2003);
  EXPECT_NE(ctrl.SetBackupSettings(block.data(), static_cast<long>(block.size()), &error), 0);
  EXPECT_EQ(error.error, 1);
  EXPECT_EQ(Count(kEventControlsAllowed), 1);
}

TEST_F(SettingsBackupTest, AnEmptyBlockAndModeSix) {
  KVTCtrlSetUp ctrl;
  cam_.backup.clear();
  long length = 9;
  EXPECT_EQ(ctrl.GetBackupSettings(&length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(cam_.log.Texts("GetBackupSettings"), (std::vector<std::string>{"GetBackupSettings size"}));
  EXPECT_EQ(Count(kEventControlsAllowed), 1);

  // Mode 6: no unlock, no priority switch.
  cam_.openExCameraMode = 6;
  cam_.priority = 1;
  cam_.backup = {1, 2, 3};
  cam_.log.Clear();
  std::unique_ptr<unsigned char[]> block(ctrl.GetBackupSettings(&length));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(length, 3);
  EXPECT_TRUE(cam_.log.Texts("SetAppCameraPriorityMode").empty());
  EXPECT_TRUE(cam_.log.Texts("AppRelease").empty());
  cam_.log.Clear();
  EXPECT_EQ(ctrl.SetBackupSettings(block.get(), length, nullptr), 0);
  EXPECT_TRUE(cam_.log.Texts("SetAppCameraPriorityMode").empty());

  // A refused priority switch reads nothing and still ends the run.
  cam_.openExCameraMode = 1;
  cam_.setPriority.Push(-1);
  scripted::Events().clear();
  EXPECT_EQ(ctrl.GetBackupSettings(&length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Count(kEventControlsAllowed), 1);
}

}  // namespace
