// The connection thread over the fake front, in virtual time.
#include <cstring>
#include <thread>

#include "access_fixture.h"
#include "alert/window_dialog.h"
#include "connection/connection_steps.h"
#include "connection/mtp_message.h"
#include "loader/korvane_sdk.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "platform/utilities.h"
#include "port/dispatch.h"
#include "port/plist.h"
#include "session/bundle_state.h"
#include "session/session_entries.h"
#include "session/session_record.h"

namespace {

// Runs the real connection thread against the fake front. handle_ is the session's record, which
// that thread also writes, so the helpers below take the matching lock for the fields that need
// one.
class ConnectionTest : public AccessTest {
 protected:
  void SetUp() override { UseFront("full"); }
  void TearDown() override {
    if (handle_) {
      // A thread held inside a detection has to be let go before Exit can end it. Tests that call
      // Exit themselves leave handle_ null and skip this block.
      Script([](FakeFrontState& s) { s.blockDetect = false; });
      EXPECT_EQ(Exit(&handle_), 0);
    }
    // The option and the starting mode are set without a handle and so do not go away with the
    // session; they are put back here for whatever runs next.
    SetKorvaneLROption(0);
    SetStartingMode(0);
    AccessTest::TearDown();
  }
  // Settings the thread reads on its first pass.
  void WriteSettings(const port::plist::Dictionary& d) {
    fs::create_directories(ConditionsFolder());
    ASSERT_TRUE(port::plist::WriteDictionary(ConditionsFolder() / "settings.plist", d));
  }
  void Start() { ASSERT_EQ(Init(&handle_, &ConnectionTest::OnEvent, this), 0); }
  // The events, and the connection status as a host reads it while it hears 100.
  static long OnEvent(char** camera, long event, void* user) {
    auto* self = static_cast<ConnectionTest*>(user);
    // The status is stored before the event is logged, so a test woken by WaitFor finds
    // statusAtOpen_ already filled in.
    if (event == kEventCameraOpened) self->statusAtOpen_ = self->Status();
    return EventLog::Callback(camera, event, &self->log_);
  }
  // Fields the thread writes under their locks.
  int Status() {
    // Taken from inside the host callback too, on the way from OnEvent, so this read also covers a
    // host that asks for the status while it is being told of the opening.
    SectionLock g(cs_boOpen);
    return handle_->connectionStatus;
  }
  std::string CameraName() {
    SectionLock g(cs_cameraCondition);
    return handle_->condition.cameraName;
  }
  size_t Detects() { return Read<size_t>([](auto& s) { return s.detects.size(); }); }
  bool Connected() {
    char c = 0;
    // Both parts count: the call must succeed and the flag it fills must be 1.
    return IsCameraConnect(&handle_, &c) == 0 && c == 1;
  }
  // Stamps every call of one entry point with the virtual clock.
  void Stamp(const char* name) {
    Script([this, name](FakeFrontState& s) {
      // Replaces any earlier hook. The name is kept as a pointer, so it must outlive the hook, as
      // a string literal does. The stamps have their own lock because the hook runs on the calling
      // thread.
      s.onCall = [this, name](const char* called) {
        if (std::strcmp(called, name) != 0) return;
        std::lock_guard<std::mutex> g(stampLock_);
        stamps_.push_back(port::now_ms());
      };
    });
  }
  std::vector<long long> Stamps() {
    std::lock_guard<std::mutex> g(stampLock_);
    return stamps_;
  }

  _KORVANELR_INFO* handle_ = nullptr;
  EventLog log_;
  std::atomic<int> statusAtOpen_{-1};
  std::mutex stampLock_;
  std::vector<long long> stamps_;
};

TEST_F(ConnectionTest, OpensAUsbCameraAndSetsItsMediaRecordFromTheCardSettings) {
  // JPEG off and RAW on ask for mode 2, while the fake camera starts at 1, so exactly one write is
  // expected.
  WriteSettings({{"ConnectType", std::int64_t{1}}, {"CardJPEG", false}, {"CardRAW", true}});
  Script([](FakeFrontState& s) { s.mediaRecord = 1; });
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  EXPECT_TRUE(Connected());
  EXPECT_EQ(Read<std::vector<std::string>>([](auto& s) { return s.opens; }), std::vector<std::string>{"IDEX:0"});
  // The open pass sets no media record (the camera counts as connected only after it); the first
  // probe does.
  ASSERT_TRUE(Eventually([&] { return !Read<std::vector<long>>([](auto& s) { return s.mediaRecordWrites; }).empty(); }));
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.mediaRecordWrites; }), std::vector<long>{2});
  // Status 1 is the USB connection; the network tests below see 2.
  EXPECT_EQ(statusAtOpen_, 1);
  EXPECT_EQ(CameraName(), "KORVANE Gallo II");
  EXPECT_STREQ(handle_->copyright1, "first holder");
  EXPECT_STREQ(handle_->comment, "a comment");
  EXPECT_NE(log_.LastHandle(), nullptr);
  ZSDK_DeviceInformation info{};
  EXPECT_EQ(GetDeviceInfo(&handle_, &info), 0);
  EXPECT_STREQ(info.strProductName, "Gallo II");
}

// What the camera records on its card follows the card settings as the thread re-reads them.
TEST_F(ConnectionTest, TheCardSettingsChooseWhatTheCameraRecords) {
  struct Row {
    // The two card settings select the mode: both give 1, RAW alone 2, JPEG alone 3 and neither 4.
    // The order makes each row a real change, 1 to 2 to 3 to 4 and back to 1, so no row passes on
    // a value left by the one before.
    bool jpeg, raw;
    long mode;
  } rows[] = {{false, true, 2}, {true, false, 3}, {false, false, 4}, {true, true, 1}};
  Script([](FakeFrontState& s) { s.mediaRecord = 1; });
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    // The file is rewritten under the running thread, and the camera stays connected while the
    // thread picks up each change.
    WriteSettings({{"ConnectType", std::int64_t{1}}, {"CardJPEG", r.jpeg}, {"CardRAW", r.raw}});
    EXPECT_TRUE(Eventually([&] { return Read<long>([](auto& s) { return s.mediaRecord; }) == r.mode; }));
  }
  EXPECT_TRUE(Connected());
}

TEST_F(ConnectionTest, AMatchingMediaRecordIsLeftAloneAndLiveViewUntouched) {
  Script([](FakeFrontState& s) { s.mediaRecord = 1; });
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  handle_->appLiveView = true;
  const long long from = port::now_ms();
  // Twelve virtual seconds hold at least two passes at the five-second USB interval, so the empty
  // write list is not just a thread that has not come round yet.
  ASSERT_TRUE(Eventually([&] { return port::now_ms() - from > 12000; }));
  EXPECT_TRUE(Read<std::vector<long>>([](auto& s) { return s.mediaRecordWrites; }).empty());
  for (long code : Read<std::vector<long>>([](auto& s) { return s.propCodes; }))
    EXPECT_TRUE(code == 0x4046 || code == 0x4044) << std::hex << code;
}

TEST_F(ConnectionTest, OpenModesAcceptedByStartMode) {
  struct Row {
    // Start mode 0 takes open modes 1 and 3, and start mode 1 takes 6. Mode 6 appears under both
    // to show that the answer depends on the start mode and not on the open mode alone.
    int startMode;
    long mode;
    bool accepted;
  } rows[] = {{0, 1, true}, {0, 3, true}, {0, 2, false}, {0, 6, false}, {1, 6, true}, {1, 4, false}, {1, 0, false}};
  for (const Row& r : rows) {
    SetStartingMode(r.startMode);
    EXPECT_EQ(IsAcceptedOpenMode(r.mode), r.accepted) << r.startMode << " " << r.mode;
  }
}

TEST_F(ConnectionTest, LostCameraErrorsTable) {
  Start();
  struct Row {
    // The same code can be judged differently: 0x1005 means a lost camera when both analysis and
    // flag are off, but not once either is on. 0x0022 is lost without analysis and tolerated with
    // it, while 0x2001 is lost both ways.
    bool analysis;
    long error;
    bool flag;
    bool lost;
  } rows[] = {{false, 0x1006, false, false}, {false, 0x1005, false, true}, {false, 0x1005, true, false},
              {false, 0x2001, false, true},  {false, 0x0022, true, true},  {true, 0x2001, false, true},
              {true, 0x2002, false, true},   {true, 0x1005, false, false}, {true, 0x0022, false, false}};
  for (const Row& r : rows) {
    handle_->errorAnalysis = r.analysis;
    EXPECT_EQ(IsDisconnectWithErrorCode(handle_, r.error, r.flag), r.lost) << std::hex << r.error;
  }
  // The connection thread is still running on this record, so the analysis switch is turned off
  // again before the test ends.
  handle_->errorAnalysis = false;
}

TEST_F(ConnectionTest, ALostCameraIsClosedWithEventSevenAndABusyOneStaysOpen) {
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  // 0x1006 is the busy error. Eleven virtual seconds let at least two passes meet it, and the
  // camera must stay open through them.
  Script([](FakeFrontState& s) { s.deviceInfoError = 0x1006; });
  const long long from = port::now_ms();
  ASSERT_TRUE(Eventually([&] { return port::now_ms() - from > 11000; }));
  EXPECT_TRUE(Connected());
  EXPECT_EQ(log_.Count(kEventCameraClosed), 0);
  // Both changes are made under one lock: the error makes the next pass give the camera up, and
  // with no cameras left it cannot be opened again before the checks.
  Script([](FakeFrontState& s) {
    s.deviceInfoError = 0x2002;
    s.cameras = 0;  // unplugged
  });
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  EXPECT_FALSE(Connected());
  // Event 7 comes before the handle is closed.
  EXPECT_TRUE(Eventually([&] { return Read<int>([](auto& s) { return s.openHandles; }) == 0; }));
  // The name is cleared along with the connection, so a host does not go on reading the old
  // camera's name.
  EXPECT_EQ(CameraName(), "");
}

TEST_F(ConnectionTest, ARefusedMediaRecordClosesTheCameraOnlyForALostError) {
  Script([](FakeFrontState& s) {
    // With no settings file the wanted mode is 1, as the test of a matching record shows, so a
    // camera at 4 is written to on each pass for as long as it refuses.
    s.mediaRecord = 4;
    s.setMediaRecordError = 0x1006;  // busy: kept open, tried again next pass
  });
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  ASSERT_TRUE(Eventually([&] { return Read<size_t>([](auto& s) { return s.mediaRecordWrites.size(); }) >= 3; }));
  EXPECT_TRUE(Connected());
  // The short busy error is tolerated as well without the host's error analysis.
  Script([](FakeFrontState& s) { s.setMediaRecordError = 0x1005; });
  const size_t writes = Read<size_t>([](auto& s) { return s.mediaRecordWrites.size(); });
  // Two more writes and not one: the first could have been under way when the error was changed,
  // but the second is sure to have met 0x1005.
  ASSERT_TRUE(Eventually([&] { return Read<size_t>([](auto& s) { return s.mediaRecordWrites.size(); }) >= writes + 2; }));
  EXPECT_TRUE(Connected());
  EXPECT_EQ(log_.Count(kEventCameraClosed), 0);
  // This error counts as a lost camera, so the same refused write now closes it.
  Script([](FakeFrontState& s) { s.setMediaRecordError = 0x2001; });
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
}

TEST_F(ConnectionTest, PassIntervalsWhileOpen) {
  // On USB the pass interval is 5000 ms whatever the session interval says. On a network a set
  // session interval wins, so 700 holds even with live-view data; with -1 it is 1000 ms, or 3000
  // ms while live-view data flows.
  struct Row {
    const char* framework;
    bool liveViewData;
    std::int64_t sessionInterval;
    long long interval;
  } rows[] = {{"USB", false, -1, 5000},     {"USB", true, 2000, 5000},     {"IP(Wi-Fi)", false, -1, 1000},
              {"IP(Wi-Fi)", true, -1, 3000}, {"ETHER", false, 2000, 2000}, {"ETHER", true, 700, 700}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.framework) + " " + std::to_string(r.sessionInterval));
    Script([&](FakeFrontState& s) { s.framework = r.framework; });
    // A log for each row, so WaitFor counts this session's opening and not one from an earlier
    // row.
    EventLog log;
    ASSERT_EQ(Init(&handle_, EventLog::Callback, &log), 0);
    ASSERT_TRUE(log.WaitFor(kEventCameraOpened));
    handle_->liveViewData = r.liveViewData;
    handle_->networkSessionInterval = r.sessionInterval;
    {
      std::lock_guard<std::mutex> g(stampLock_);
      // Stamps of the previous row would otherwise fill the four that are waited for.
      stamps_.clear();
    }
    // Every probe pass reads the camera's media record.
    Stamp("GetMediaRecord");
    ASSERT_TRUE(Eventually([&] { return Stamps().size() >= 4; }));
    const auto s = Stamps();
    // The gap between the third and fourth stamp is measured because the earlier passes may have
    // been timed before the two fields above were set. The upper bound leaves 200 ms of slack.
    EXPECT_GE(s[3] - s[2], r.interval);
    EXPECT_LE(s[3] - s[2], r.interval + 200);
    // The hook goes before the session ends, and Exit leaves handle_ null so the next row can
    // start a new one.
    Script([](FakeFrontState& s) { s.onCall = nullptr; });
    ASSERT_EQ(Exit(&handle_), 0);
  }
}

TEST_F(ConnectionTest, NotConnectedPassesAreFiveSecondsApart) {
  Script([](FakeFrontState& s) { s.cameras = 0; });
  // Installed before the thread starts, so the first detection is stamped as well; the gap checked
  // is the one after the second.
  Stamp("Detect");
  Start();
  ASSERT_TRUE(Eventually([&] { return Stamps().size() >= 3; }));
  const auto s = Stamps();
  EXPECT_GE(s[2] - s[1], 5000);
  EXPECT_LE(s[2] - s[1], 5200);
}

TEST_F(ConnectionTest, DiscoveryRemembersTheCameraAddressAndForgetsItWhenDetectionFails) {
  WriteSettings({{"ConnectType", std::int64_t{0x10}}});
  Script([](FakeFrontState& s) {
    s.framework = "IP(Wi-Fi)";
    s.address = "192.0.2.5";
  });
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  // A camera found through discovery on the network has status 2 at its opening, and the loader is
  // marked as a network one.
  EXPECT_EQ(statusAtOpen_, 2);
  EXPECT_TRUE(handle_->loader->m_network);
  // The camera is lost and gone at once, so the detection that follows finds nothing at the
  // remembered address.
  Script([](FakeFrontState& s) {
    s.deviceInfoError = 0x2002;
    s.cameras = 0;
  });
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  // The next detection asks for the remembered camera by address; it fails and is forgotten.
  ASSERT_TRUE(Eventually([&] { return Detects() >= 3; }));
  const auto detects = Read<std::vector<FakeDetectCall>>([](auto& s) { return s.detects; });
  // The three detections in turn: discovery with 0x10, then 0x20 with the remembered address, then
  // 0x10 with an empty address because the second one failed.
  EXPECT_EQ(detects[0].flags, 0x10);
  EXPECT_EQ(detects[1].flags, 0x20);
  EXPECT_EQ(detects[1].address, "192.0.2.5");
  EXPECT_EQ(detects[2].flags, 0x10);
  EXPECT_EQ(detects[2].address, "");
}

TEST_F(ConnectionTest, AnAddressFromTheSettingsOpensByAddress) {
  // Type 0x20 with detection method 1 uses the address from the settings on the very first
  // detection, with no discovery before it. The open call then gets that address behind the V4IP
  // prefix.
  WriteSettings({{"ConnectType", std::int64_t{0x20}}, {"WiFiDetectionMethod", std::int64_t{1}},
                 {"CameraIPAddress", std::string("127.0.0.1")}});
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  const auto detects = Read<std::vector<FakeDetectCall>>([](auto& s) { return s.detects; });
  EXPECT_EQ(detects[0].flags, 0x20);
  EXPECT_EQ(detects[0].address, "127.0.0.1");
  EXPECT_EQ(Read<std::vector<std::string>>([](auto& s) { return s.opens; }), std::vector<std::string>{"V4IP:127.0.0.1"});
}

TEST_F(ConnectionTest, ChangingTheConnectionTypeClosesAndPausesFiveSeconds) {
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  // Started after the opening, so the first stamp belongs to the detection that follows the change
  // of type.
  Stamp("Detect");
  // Read before the settings are written, so the measured gap also holds the time the thread needs
  // to notice the change, on top of the five-second pause.
  const long long changed = port::now_ms();
  WriteSettings({{"ConnectType", std::int64_t{0x11}}});
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  ASSERT_TRUE(Eventually([&] { return !Stamps().empty(); }));
  EXPECT_GE(Stamps()[0] - changed, 5000 + 600);
  EXPECT_EQ(Read<std::vector<FakeDetectCall>>([](auto& s) { return s.detects; }).back().flags, 0x11);
}

TEST_F(ConnectionTest, ChangingFromTheNetworkToUsbClosesToo) {
  WriteSettings({{"ConnectType", std::int64_t{0x11}}});
  Start();
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  EXPECT_EQ(statusAtOpen_, 2);
  WriteSettings({{"ConnectType", std::int64_t{1}}});
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  // Waits for the second opening, since the log still holds the one made over the network.
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened, 2));
  EXPECT_EQ(Status(), 1);
  EXPECT_EQ(Read<std::vector<FakeDetectCall>>([](auto& s) { return s.detects; }).back().flags, 1);
}

TEST_F(ConnectionTest, DisconnectAfterOpenOpensAndClosesAtOnce) {
  // Holds the thread inside its first detection, so the flag below is set before the camera can
  // open. Without the hold the opening might come first.
  Script([](FakeFrontState& s) { s.blockDetect = true; });
  Start();
  ASSERT_TRUE(Eventually([&] { return Detects() == 1; }));
  handle_->disconnectAfterOpen = true;
  Script([](FakeFrontState& s) { s.blockDetect = false; });
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  const auto events = log_.Events();
  // At least two, because the thread goes on after the close and may add more; the order of the
  // first two is what matters.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], kEventCameraOpened);
  EXPECT_EQ(events[1], kEventCameraClosed);
  EXPECT_FALSE(handle_->disconnectAfterOpen);  // cleared with the camera's flags
}

TEST_F(ConnectionTest, TheRefusedLegacyModelIsOpenedAndClosedWithoutEvents) {
  SetKorvaneLROption(kOptionLegacyAcquire);
  Script([](FakeFrontState& s) { s.product = "Vistane Dravo"; });
  Start();
  // Two closes show that the model was opened and refused more than once, so the empty event list
  // covers repeated passes and not a single one.
  ASSERT_TRUE(Eventually([&] { return Read<int>([](auto& s) { return s.closes; }) >= 2; }));
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_FALSE(Connected());
}

// One model from the product table and the kind of alert it should bring up. The entry and its
// size go together into DecodeProductName.
struct UsbModeCase {
  const unsigned char* entry;
  const std::uint32_t* size;
  bool old;
};

class UsbModeTest : public ConnectionTest, public ::testing::WithParamInterface<UsbModeCase> {};

TEST_P(UsbModeTest, ANonTetheringModeShowsTheAlertUntilTheCameraOpens) {
  const std::string model = DecodeProductName(GetParam().entry, *GetParam().size);
  Script([&](FakeFrontState& s) {
    // Open mode 2 is not accepted in start mode 0, so the thread closes the camera again and
    // raises the alert instead of reporting an opening.
    s.openMode = 2;
    s.modelName = model;
  });
  Start();
  ASSERT_TRUE(Eventually([] { return HasMtpMessage(); }));
  EXPECT_FALSE(Connected());
  EXPECT_EQ(log_.Count(kEventCameraOpened), 0);
  EXPECT_EQ(Read<int>([](auto& s) { return s.openHandles; }), 0);
  // Hold the thread inside a detection to look at the alert.
  Script([](FakeFrontState& s) { s.blockDetect = true; });
  // Counted after the block is on, so a higher count means that a detection has begun and is being
  // held. The thread cannot hide or replace the alert while the test uses the pointer.
  const size_t held = Detects();
  ASSERT_TRUE(Eventually([&] { return Detects() > held; }));
  WindowDialog* dialog = CurrentMtpMessage();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->isOld(), GetParam().old);
  EXPECT_EQ(dialog->level(), kAlertWindowLevel);
  // The texts come from the bundle's table; without it the keys show.
  EXPECT_EQ(dialog->texts().upper, GetParam().old ? "ALERT_USB_MODE_INVALID_UPPER_OLD" : "ALERT_USB_MODE_INVALID_UPPER");
  // The name search asked for models by name.
  const auto detects = Read<std::vector<FakeDetectCall>>([](auto& s) { return s.detects; });
  EXPECT_TRUE(std::any_of(detects.begin(), detects.end(), [&](auto& d) { return d.model == model; }));
  // Mode and block change under one lock, so the released detection leads to an opening that
  // already sees mode 1.
  Script([](FakeFrontState& s) {
    s.openMode = 1;
    s.blockDetect = false;
  });
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  // Checked right after the opening event, so the alert has to be gone by the time the host hears
  // of the camera.
  EXPECT_FALSE(HasMtpMessage());
}

INSTANTIATE_TEST_SUITE_P(Models, UsbModeTest,
                         ::testing::Values(UsbModeCase{PRODUCT_ID_022, &PRODUCT_ID_022_SIZE, false},
                                           UsbModeCase{PRODUCT_ID_015, &PRODUCT_ID_015_SIZE, true}),
                         [](const auto& info) { return info.param.old ? "OldModel" : "Current"; });

// A main queue whose thread never turns: blocks handed to it are only kept.
std::mutex g_heldLock;
// Blocks posted to the main queue are parked here under g_heldLock until the exit test runs them
// itself.
std::vector<port::dispatch::Block> g_heldBlocks;
void HoldBlock(port::dispatch::Block block) {
  std::lock_guard<std::mutex> g(g_heldLock);
  g_heldBlocks.push_back(std::move(block));
}
size_t HeldBlocks() {
  std::lock_guard<std::mutex> g(g_heldLock);
  return g_heldBlocks.size();
}

// The host exits from a thread of its own while its main thread waits for that thread.
TEST_F(ConnectionTest, ExitEndsAThreadWaitingForAMainThreadThatNeverTurns) {
  // Set before the thread starts, so its very first request for the main queue is held.
  port::dispatch::SetMainQueuePoster(HoldBlock);
  Script([](FakeFrontState& s) { s.openMode = 2; });
  Start();
  // The thread asked for the alert and waits for the main queue.
  ASSERT_TRUE(Eventually([] { return HeldBlocks() >= 1; }));
  // Starts at a value other than 0, so a result that was never written cannot pass for success.
  int exited = 99;
  std::thread host([&] { exited = Exit(&handle_); });
  host.join();
  EXPECT_EQ(exited, 0);
  // Exit clears the host's handle, which also keeps TearDown from ending the session a second
  // time.
  EXPECT_EQ(handle_, nullptr);
  port::dispatch::SetMainQueuePoster(nullptr);
  // Run late, the block shows nothing: the session is gone.
  std::vector<port::dispatch::Block> late;
  {
    std::lock_guard<std::mutex> g(g_heldLock);
    // Swapped out under the lock and run after it is released, so no block runs with g_heldLock
    // held.
    late.swap(g_heldBlocks);
  }
  for (auto& block : late) block();
  EXPECT_FALSE(HasMtpMessage());
}

TEST_F(ConnectionTest, TheAlertClosesWhenTheCameraIsUnplugged) {
  Script([](FakeFrontState& s) { s.openMode = 2; });
  Start();
  ASSERT_TRUE(Eventually([] { return HasMtpMessage(); }));
  // The alert is already up; with no camera left to detect, a later pass has to take it down
  // without any opening.
  Script([](FakeFrontState& s) { s.cameras = 0; });
  ASSERT_TRUE(Eventually([] { return !HasMtpMessage(); }));
}

}  // namespace

namespace {

// SetMediaRecord on an open camera without the thread: the live-view stop and restart and the zoom
// kept aside around the switch.
struct MediaSwitchCase {
  // One starting state and what the fake must have recorded after the switch: the property codes
  // and the zoom values, both in order, and whether the restart flag is still set.
  const char* name;
  bool liveView, seamless, local;
  long zoom;
  bool entry015;
  std::vector<long> codes;
  std::vector<long> zoomWrites;
  bool restartLiveViewAfter;
};

class MediaSwitchTest : public AccessTest, public ::testing::WithParamInterface<MediaSwitchCase> {};

TEST_P(MediaSwitchTest, SwitchesAroundLiveViewAndZoom) {
  const MediaSwitchCase& c = GetParam();
  UseFront("full");
  auto record = std::make_unique<_KORVANELR_INFO>();
  // The record holds the loader as a plain pointer, so the test closes the camera and deletes the
  // loader itself at the end, in that order.
  record->loader = new CKorvaneSDK(nullptr, "/", nullptr, nullptr);
  ASSERT_EQ(record->loader->GetError(), 0);
  ZSDK_CameraHandle camera = nullptr;
  long mode = 0;
  char device[] = "IDEX:0";
  ASSERT_EQ(record->loader->m_api.ZSDK_OpenEx(device, &camera, &mode, nullptr), 0);
  record->cameraHandle = camera;
  record->connected = true;
  record->openMode = 1;
  std::snprintf(record->deviceInfo.strManufacturer, 256, "KORVANE");
  const std::string product = c.entry015 ? DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE) : "Gallo II";
  std::snprintf(record->deviceInfo.strProductName, 256, "%s", product.c_str());
  record->appLiveView = c.liveView;
  record->seamlessLiveView = c.seamless;
  record->localLiveView = c.local;
  // Starts as true in each case, so the expected value shows whether the switch cleared it: it
  // ends false in the cases with live view on and stays true in the others.
  record->restartLiveView = true;
  Script([&](FakeFrontState& s) {
    s.mediaRecord = 1;
    s.throughImageZoom = c.zoom;
  });
  // RAW without JPEG asks for mode 2, as in the settings table above, and the fake starts at 1, so
  // one write is due.
  EXPECT_TRUE(SetMediaRecord(record.get(), false, true));
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.mediaRecordWrites; }), std::vector<long>{2});
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.propCodes; }), c.codes);
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.zoomWrites; }), c.zoomWrites);
  EXPECT_EQ(record->restartLiveView.load(), c.restartLiveViewAfter);
  // Already matching: nothing more is sent.
  EXPECT_TRUE(SetMediaRecord(record.get(), false, true));
  // Still one write after the second call, because the camera already records in the wanted mode.
  EXPECT_EQ(Read<size_t>([](auto& s) { return s.mediaRecordWrites.size(); }), 1u);
  record->loader->m_api.ZSDK_Close(camera);
  delete record->loader;
}

// With live view on, 0x3302 comes before 0x3328 and 0x3301 after it, or 0x3334 for local live
// view; seamless live view needs 0x3328 alone. A zoom of 4 is set to 1 and then back to 4 through
// two 0x3327 calls, while the model of entry 015 keeps its zoom and gets no property calls at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaSwitchTest,
    ::testing::Values(MediaSwitchCase{"NoLiveView", false, false, false, 1, false, {0x3328}, {}, true},
                      MediaSwitchCase{"LiveView", true, false, false, 1, false, {0x3302, 0x3328, 0x3301}, {}, false},
                      MediaSwitchCase{"LocalLiveView", true, false, true, 1, false, {0x3302, 0x3328, 0x3334}, {}, false},
                      MediaSwitchCase{"Seamless", true, true, false, 1, false, {0x3328}, {}, false},
                      MediaSwitchCase{"Zoomed", false, false, false, 4, false, {0x3328, 0x3327, 0x3327}, {1, 4}, true},
                      MediaSwitchCase{"ZoomKeptForItsModel", false, false, false, 4, true, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The alert's repeat rule, driven directly (no toolkit: the main queue runs inline).
class MtpMessageTest : public AccessTest {
 protected:
  // An empty variant loads no fake front, so fake_ stays null and Script and Read must not be used
  // in these tests.
  void SetUp() override { UseFront(""); }
  void TearDown() override {
    // The alert is not part of the fixture, so it is taken down here even when a check has ended
    // the test early.
    HideMtpMessage();
    AccessTest::TearDown();
  }
};

TEST_F(MtpMessageTest, AtMostOneNewAlertInFiveSecondsAndAShownOneIsRaisedAgain) {
  const std::string current = DecodeProductName(PRODUCT_ID_022, PRODUCT_ID_022_SIZE);
  const std::string old = DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE);
  // Puts the last alert exactly kAlertRepeatMs back. The gap must be larger than that, so the
  // first call shows nothing and one millisecond more is enough.
  std::int64_t last = port::now_ms() - kAlertRepeatMs;
  ShowMtpMessage(&last, current);  // exactly five seconds: not yet
  EXPECT_FALSE(HasMtpMessage());
  clock_.advance(std::chrono::milliseconds(1));
  ShowMtpMessage(&last, old);
  ASSERT_TRUE(HasMtpMessage());
  WindowDialog* first = CurrentMtpMessage();
  EXPECT_TRUE(first->isOld());
  EXPECT_TRUE(first->isVisible());
  // Showing the alert writes the current time back through the pointer, which starts the next
  // waiting time.
  EXPECT_EQ(last, port::now_ms());

  // Shown: the same alert is raised again at once, and the time moves on.
  clock_.advance(std::chrono::milliseconds(100));
  ShowMtpMessage(&last, current);
  // Another model name is passed while the alert is up, yet the same dialog stays; the five-second
  // wait does not apply to raising it.
  EXPECT_EQ(CurrentMtpMessage(), first);
  EXPECT_EQ(last, port::now_ms());

  // Closed by its button: a new one only five seconds after the last.
  first->goOKBtn();
  clock_.advance(std::chrono::milliseconds(4000));
  ShowMtpMessage(&last, current);
  EXPECT_FALSE(CurrentMtpMessage()->isVisible());
  // 4000 and 1001 make 5001 ms since the last raise, just over the limit. This also shows that the
  // refused call in between did not move the time on, or 1001 ms would be too short.
  clock_.advance(std::chrono::milliseconds(1001));
  ShowMtpMessage(&last, current);
  EXPECT_TRUE(CurrentMtpMessage()->isVisible());
  // The new alert follows the name passed now, so it is no longer the one for the old model.
  EXPECT_FALSE(CurrentMtpMessage()->isOld());

  HideMtpMessage();
  EXPECT_FALSE(HasMtpMessage());
  EXPECT_EQ(CurrentMtpMessage(), nullptr);
}

}  // namespace
