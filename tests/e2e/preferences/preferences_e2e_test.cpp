// The preferences window over the real chain (camera object, bundle, front, transports, module) to
// the simulated tethering camera on both links, offscreen: what it reads is the bundle's stored
// record, OK writes the bundle's settings files once, and a camera address saved by address is
// where the bundle looks next, and only there.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/utilities.h"
#include "port/plist.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/setup_window_controller.h"
#include "view_chain.h"

namespace {

struct CountingDelegate : SetupWindowControllerDelegate {
  std::vector<bool> closes;
  void closeSetupWindowController(bool saved) override { closes.push_back(saved); }
};

class PreferencesChain : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), images_));
    shell_ = std::make_unique<KVCameraShellCamera>(object_.get());
  }
  void TearDown() override {
    window_.reset();
    Pump();
    shell_.reset();
    ViewChainTest::TearDown();
  }
  SetupWindowController& Open() {
    window_ = std::make_unique<SetupWindowController>(SetupWindowController::Options{shell_.get(), nullptr});
    window_->setDelegate(&delegate_);
    window_->showWindow();
    Pump();
    return *window_;
  }
  // OK, and the window closed once the bundle wrote the record.
  void Save(QPushButton* ok, bool twice = false) {
    const std::size_t before = delegate_.closes.size();
    ok->click();
    if (twice) ok->click();
    ASSERT_TRUE(Until([&] { return delegate_.closes.size() > before; })) << "the save never finished";
    Pump();
  }
  port::plist::Dictionary StoredSettings() {
    return port::plist::ReadDictionary(Conditions() / "settings.plist").value_or(port::plist::Dictionary{});
  }
  std::int64_t Stored(const char* key) { return port::plist::GetInteger(StoredSettings(), key).value_or(-1); }

  e2e::NoImages images_;
  std::unique_ptr<KVCameraShellCamera> shell_;
  CountingDelegate delegate_;
  std::unique_ptr<SetupWindowController> window_;
};

TEST_P(PreferencesChain, OpensOnTheStoredRecordAndOKTwiceWritesTheFilesOnce) {
  SetupWindowController& w = Open();
  // The link's own settings, as the bundle stored them.
  const bool network = GetParam() == Link::Network;
  EXPECT_EQ(w.chkConnectType_WiFi()->isChecked(), network);
  EXPECT_EQ(w.radioBtnWiFi_IP()->isChecked(), network);
  if (network) {
    EXPECT_EQ(w.txtCameraIPAddress()->text(), "127.0.0.1");
  }
  Screenshot(w.window(), "preferences_chain_connection");
  // The sub-folder option makes one folder per sequential series, named after its first image: its
  // text says so, not "each day".
  EXPECT_TRUE(w.chkSaveSubFolder()->text().contains("series")) << w.chkSaveSubFolder()->text().toStdString();
  EXPECT_FALSE(w.chkSaveSubFolder()->text().contains("day")) << w.chkSaveSubFolder()->text().toStdString();
  w.radioBtnHistogram_RGBValue()->click();
  w.radioBtnLiveView_ClickOpe_Focus()->click();
  const auto written = std::filesystem::last_write_time(Conditions() / "settings.plist");
  ASSERT_NO_FATAL_FAILURE(Save(w.btnOKHistogram(), true));
  EXPECT_EQ(delegate_.closes, std::vector<bool>{true});
  EXPECT_EQ(Stored("hgDispMode"), 1);
  EXPECT_EQ(Stored("lvDispClickOpeMode"), 1);
  EXPECT_GE(std::filesystem::last_write_time(Conditions() / "settings.plist"), written);
  // Read again through the bundle by a new window.
  SetupWindowController& again = Open();
  EXPECT_TRUE(again.radioBtnHistogram_RGBValue()->isChecked());
  EXPECT_TRUE(again.radioBtnLiveView_ClickOpe_Focus()->isChecked());
  again.window()->close();
  Pump();
}

// The live view's background choice by its title: "Black" stores 1, which the live view paints dark
// (31/255), and "Grey" 0 (76/255).
TEST_P(PreferencesChain, TheBackgroundChoicesStoreTheColourTheyName) {
  struct Row {
    const char* title;
    std::int64_t stored;
  };
  for (const Row& row : {Row{"Black", 1}, Row{"Grey", 0}}) {
    SCOPED_TRACE(row.title);
    SetupWindowController& w = Open();
    QRadioButton* chosen = nullptr;
    for (QRadioButton* r : {w.radioBtnLiveView_ImageAreaBKColor_1(), w.radioBtnLiveView_ImageAreaBKColor_2()})
      if (r->text() == row.title) chosen = r;
    ASSERT_NE(chosen, nullptr);
    chosen->click();
    ASSERT_NO_FATAL_FAILURE(Save(w.btnOKHistogram()));
    EXPECT_EQ(Stored("lvImageAreaBackColor"), row.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PreferencesChain, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A network camera saved by address: the next opening asks that address, and only it.
class PreferencesAddressChain : public PreferencesChain {};

TEST_P(PreferencesAddressChain, ASavedAddressIsWhereTheCameraIsOpened) {
  SetupWindowController& w = Open();
  // Both ways back to "by address" from USB and local detection, as a person would set it.
  w.chkConnectType_USB()->click();
  if (!w.chkConnectType_WiFi()->isChecked()) w.chkConnectType_WiFi()->click();
  w.radioBtnWiFi_IP()->click();
  w.txtCameraIPAddress()->clear();
  QTest::keyClicks(w.txtCameraIPAddress(), "127.0.0.1");
  if (w.chkConnectType_USB()->isChecked()) w.chkConnectType_USB()->click();
  ASSERT_NO_FATAL_FAILURE(Save(w.btnOKConnection()));
  EXPECT_EQ(Stored("ConnectType"), 32);
  EXPECT_EQ(Stored("WiFiDetectionMethod"), 1);
  EXPECT_EQ(port::plist::GetString(StoredSettings(), "CameraIPAddress").value_or(""), "127.0.0.1");
  // The camera object goes and comes back over the stored settings alone.
  window_.reset();
  Pump();
  shell_.reset();
  object_.reset();
  heard_.Clear();
  const std::size_t heardBefore = discovery_->records().size();
  camera_->with_state([&](sim::CameraState&) {
    object_ = std::make_unique<CKVCamera>(&images_);
    object_->AddDelegate(&heard_, e2e::Heard::Callback, &heard_);
    return 0;
  });
  ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraOpened) == 1; }));
  // By address the bundle asks that address alone: whatever the responder heard since was sent to it.
  const std::vector<sim::DiscoveryRecord> heard = discovery_->records();
  ASSERT_GE(heard.size(), heardBefore);
  for (std::size_t i = heardBefore; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].host, "127.0.0.1") << heard[i].request;
    EXPECT_EQ(heard[i].sender, "127.0.0.1");
  }
}

INSTANTIATE_TEST_SUITE_P(Network, PreferencesAddressChain, ::testing::Values(Link::Network), LinkName);

}  // namespace
