// The camera condition and the live-view frame hand-over over the fake front.
#include <cstring>
#include <thread>

#include "camera_fixture.h"
#include "condition/condition_copy.h"
#include "liveview/liveview_buffers.h"
#include "platform/shutter_speed.h"
#include "session/bundle_state.h"
#include "objects/camera_services_object.h"
#include "session/camera_entries.h"


namespace {

// Gives the record a camera name by hand, because the fixture opens the camera without the
// connection thread.
class ConditionTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    std::strcpy(record_->condition.cameraName, "KORVANE Gallo II");
  }
  // The entry point takes the address of the host's handle, so a local copy stands in for it and
  // record_ keeps its ownership.
  int Get(_CAMERA_CONDITION* out, bool abortable = false) {
    _KORVANELR_INFO* h = record_.get();
    return GetCameraCondition(&h, out, abortable);
  }
};

TEST_F(ConditionTest, CopiesTheCamerasValuesWithThePlatformsTexts) {
  const CCapsShutterSpeed table;
  // The expected code and text come from a row of the platform's own table, so the test compares
  // against that table and not against a text typed here.
  const CapInfo row = table.Rows().at(3);
  Script([&](FakeFrontState& s) {
    s.shutterSpeed = static_cast<long>(row.code);
    s.aperture = 560;
    s.sensitivity = 800;
    s.exposureBias = -3;
    s.wbMode = 2;
    s.colorTemperature = 6100;
  });
  _CAMERA_CONDITION out{};
  EXPECT_EQ(Get(&out), 0);
  EXPECT_STREQ(out.cameraName, "KORVANE Gallo II");
  EXPECT_EQ(out.shutterSpeed, row.code);
  EXPECT_EQ(std::string(out.shutterSpeedText), row.text);
  char text[256] = {};
  GetApertureName(560, text);
  EXPECT_STREQ(out.apertureText, text);
  GetWBName(2, 6100, true, text);
  EXPECT_STREQ(out.whiteBalanceText, text);
  EXPECT_EQ(out.sensitivity, 800);
  EXPECT_EQ(out.exposureBias, -3);
  EXPECT_EQ(out.colorTemperature, 6100);
  // The four results are joined with OR, so a single nonzero one fails the check.
  EXPECT_EQ(out.apertureResult | out.shutterSpeedResult | out.sensitivityResult | out.exposureBiasResult, 0);
  const std::vector<std::string> order = {"GetSensitivity", "GetShutterSpeed", "GetAperture", "GetWBMode",
                                          "GetWBColorTemp", "GetExposureBias"};
  // Pins the order too: colour temperature is asked for after the white balance mode, which the
  // failure test below depends on.
  EXPECT_EQ(CallNames(), order);
}

TEST_F(ConditionTest, NoCameraCopiesTheClearedRecordAndBulkGettingOnlyTheName) {
  _CAMERA_CONDITION out;
  // The 0x5A fill marks bytes the call did not write, which a zeroed record could not show.
  std::memset(&out, 0x5A, sizeof out);
  EXPECT_EQ(GetCameraCondition(nullptr, &out, false), kKLRNoSession);
  EXPECT_EQ(static_cast<unsigned char>(out.cameraName[0]), 0x5A);  // nothing copied without a record
  record_->bulkGetting = true;
  EXPECT_EQ(Get(&out), 0);
  EXPECT_STREQ(out.cameraName, "KORVANE Gallo II");
  // In bulk getting the copy ends before byte 256; this byte and the record's last one still hold
  // the fill, and the camera was not asked for anything.
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&out)[256], 0x5A);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&out)[sizeof out - 1], 0x5A);
  EXPECT_TRUE(CallNames().empty());
  record_->connected = false;
  {
    SectionLock g(cs_cameraCondition);
    record_->condition = _CAMERA_CONDITION{};
  }
  // Unlike the null handle above, a record without a camera reports no session and still
  // overwrites the whole output, here with the cleared condition.
  EXPECT_EQ(Get(&out), kKLRNoSession);
  const _CAMERA_CONDITION cleared{};
  EXPECT_EQ(std::memcmp(&out, &cleared, sizeof out), 0);
}

TEST_F(ConditionTest, FirstFailureDecidesAndAnAbortSkipsTheRest) {
  // Two different errors at once: shutter speed comes first and its 0x1006 gives kKLRBusy,
  // although the later 0x2001 would by itself give kKLRSdkFailed. Both result fields are -1, so
  // the aperture was still tried after the first failure.
  Fail("GetShutterSpeed", -1, 0x1006);
  Fail("GetAperture", -1, 0x2001);
  _CAMERA_CONDITION out{};
  EXPECT_EQ(Get(&out), kKLRBusy);
  EXPECT_EQ(out.shutterSpeedResult, -1);
  EXPECT_EQ(out.apertureResult, -1);

  Script([](FakeFrontState& s) {
    s.failures.clear();
    s.calls.clear();
  });
  Fail("GetWBMode", -1, 0x2001);
  EXPECT_EQ(Get(&out), kKLRSdkFailed);
  EXPECT_EQ(out.whiteBalanceText[0], '\0');
  auto names = CallNames();
  // Without a mode the colour temperature is not requested, and the text stays empty.
  EXPECT_EQ(std::count(names.begin(), names.end(), "GetWBColorTemp"), 0);

  Script([](FakeFrontState& s) {
    s.failures.clear();
    s.calls.clear();
  });
  Fail("GetSensitivity", -1, 0x2001);
  // With the abort flag set and an abortable call, the list of calls ends after the first getter,
  // and the return value is still that getter's failure.
  record_->abortCondition = true;
  EXPECT_EQ(Get(&out, true), kKLRSdkFailed);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"GetSensitivity"});
  EXPECT_STREQ(out.cameraName, "KORVANE Gallo II");  // the whole record is still copied
}

TEST_F(ConditionTest, HostCopyKeepsTheBundlesCameraName) {
  _CAMERA_CONDITION host{};
  std::strcpy(host.cameraName, "host name");
  host.sensitivity = 3200;
  CopyCameraCondition(record_.get(), host);
  _CAMERA_CONDITION out{};
  // Bulk getting keeps Get from asking the camera, so the sensitivity of 3200 checked below is the
  // host's and has not been refreshed.
  record_->bulkGetting = true;
  EXPECT_EQ(Get(&out), 0);
  EXPECT_STREQ(out.cameraName, "KORVANE Gallo II");
  SectionLock g(cs_cameraCondition);
  const std::int64_t sensitivity = record_->condition.sensitivity;  // a copy: the record is packed
  EXPECT_EQ(sensitivity, 3200);
}

class LiveViewTest : public CameraTest {
 protected:
  // Puts a frame in the fake and fetches it once. A nonzero reported size lets the camera claim a
  // length other than that of the bytes it holds.
  int Fetch(std::vector<unsigned char> frame, long reported = 0) {
    Script([&](FakeFrontState& s) {
      s.liveViewFrame = frame;
      s.liveViewReportedSize = reported;
    });
    _KORVANELR_INFO* h = record_.get();
    return GetLiveviewData(&h);
  }
  // Returns the bytes taken, or an empty vector on failure. lastSize_ keeps the size as the call
  // left it, which for a buffer that is too small is the size needed.
  std::vector<unsigned char> Take(long room, int* result) {
    std::vector<unsigned char> dst(static_cast<std::size_t>(room > 0 ? room : 1));
    long size = room;
    *result = TakeLiveViewFrame(record_.get(), dst.data(), &size);
    dst.resize(static_cast<std::size_t>(*result == 0 ? size : 0));
    lastSize_ = size;
    return dst;
  }
  long lastSize_ = 0;
};

TEST_F(LiveViewTest, FramesGoToTheEmptyBufferAndTheHostTakesTheOldestFirst) {
  // Three different lengths and letters tell the frames apart. The first goes to buffer 0, the
  // second to buffer 1, and the third replaces the second, so the host takes the first and then
  // the third.
  const std::vector<unsigned char> a(100, 'a'), b(200, 'b'), c(300, 'c');
  EXPECT_EQ(Fetch(a), 0);
  EXPECT_EQ(Fetch(b), 0);
  EXPECT_EQ(Fetch(c), 0);  // overwrites the second buffer
  EXPECT_EQ(log_.Count(kEventLiveViewFrameStored), 3);
  int r = 0;
  EXPECT_EQ(Take(1000, &r), a);
  EXPECT_EQ(Take(1000, &r), c);
  Take(1000, &r);
  // Both buffers were emptied by the two takes, and -1 reports that no frame is waiting.
  EXPECT_EQ(r, -1);
  EXPECT_EQ(Fetch(b), 0);  // the index now names buffer 0, which is empty
  EXPECT_EQ(Take(1000, &r), b);
}

TEST_F(LiveViewTest, SmallBufferKeepsTheFrameAndOversizedFramesAreDropped) {
  const std::vector<unsigned char> a(100, 'a');
  EXPECT_EQ(Fetch(a), 0);
  int r = 0;
  // One byte short: the call answers -2 with the needed 100 and leaves the frame in place, so the
  // retry with 100 succeeds.
  Take(99, &r);
  EXPECT_EQ(r, -2);
  EXPECT_EQ(lastSize_, 100);
  EXPECT_EQ(Take(100, &r), a);
  // The claimed size is one byte over the buffer. The fetch still returns 0, but the take after it
  // finds nothing stored.
  EXPECT_EQ(Fetch(a, static_cast<long>(kLiveViewBufferBytes) + 1), 0);
  Take(100, &r);
  EXPECT_EQ(r, -1);
}

TEST_F(LiveViewTest, AnswersWithoutReadingWhenThereIsNothingToDo) {
  EXPECT_EQ(GetLiveviewData(nullptr), kKLRNoSession);
  record_->callback = nullptr;
  // Without a host callback the fetch succeeds at once and the camera is not called.
  EXPECT_EQ(Fetch({1, 2, 3}), 0);
  EXPECT_TRUE(CallNames().empty());
  record_->callback = EventLog::Callback;
  EXPECT_EQ(Fetch({}), kKLRUnreadable);  // the camera has no frame
  record_->connected = false;
  EXPECT_EQ(Fetch({1, 2, 3}), kKLRNotLoaded);
}

// Shoot, live-view reads and condition refreshes from their own threads at once (run under tsan).
TEST_F(LiveViewTest, ShootLiveViewAndConditionRunTogether) {
  Script([](FakeFrontState& s) {
    s.liveViewFrame.assign(512, 'f');
    s.releaseModes = {0x100, 0x200, 0x300};
  });
  _KORVANELR_INFO* h = record_.get();
  auto* services = new Obj_KorvaneLR(h);
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Shoot(&h), 0);
  });
  threads.emplace_back([&] {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetLiveviewData(&h), 0);
  });
  threads.emplace_back([&] {
    unsigned char dst[512];
    for (int i = 0; i < 50; ++i) {
      // Set again in each round because the call writes the frame's size back through it. The
      // result is not checked: this thread may well ask before a frame has been stored.
      long size = sizeof dst;
      services->GetLiveVIewImage(dst, &size);
    }
  });
  threads.emplace_back([&] {
    _CAMERA_CONDITION out{};
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(GetCameraCondition(&h, &out, true), 0);
      services->GetCameraCondition(&out);
    }
  });
  for (std::thread& t : threads) t.join();
  // The threads use this object and the local handle by reference, so it is released after all of
  // them have been joined.
  services->release();
}

}  // namespace
