// The interface objects CreateIF hands out, over the fake front.
#include <cstring>

#include "camera_fixture.h"
#include "access/korvanelr_objects.h"
#include "session/session_entries.h"

namespace {

class ObjectsTest : public CameraTest {
 protected:
  // The cast is unchecked, so T must be the interface that belongs to the type number. The caller
  // owns one count and has to release it.
  template <class T>
  T* Create(unsigned long type, _KORVANELR_INFO* record) {
    IKorvaneLR_OBJ* obj = nullptr;
    EXPECT_EQ(CreateIF(record, type, &obj), 0);
    return static_cast<T*>(obj);
  }
  IKorvaneLR* Services(_KORVANELR_INFO* r) { return Create<IKorvaneLR>(kObjectCameraServices, r); }
  IKorvaneLR_ZSDKAPI* Forwarding(_KORVANELR_INFO* r) { return Create<IKorvaneLR_ZSDKAPI>(kObjectSdkForwarding, r); }
};

TEST_F(ObjectsTest, CreateIfGivesEachTypeAndFreesItAtCountZero) {
  // Starts as a non-null value to show that CreateIF overwrites it. An unknown type still returns
  // 0, so callers must test the pointer and not the result.
  IKorvaneLR_OBJ* obj = reinterpret_cast<IKorvaneLR_OBJ*>(1);
  EXPECT_EQ(CreateIF(record_.get(), 4, &obj), 0);
  EXPECT_EQ(obj, nullptr);
  for (unsigned long type : {kObjectCameraServices, kObjectSdkForwarding}) {
    IKorvaneLR_OBJ* o = Create<IKorvaneLR_OBJ>(type, record_.get());
    ASSERT_NE(o, nullptr);
    // A new object starts with a count of one, hence 2 after the first addref.
    EXPECT_EQ(o->addref(), 2);
    EXPECT_EQ(o->release(), 1);
    EXPECT_EQ(o->release(), 0);  // freed: asan reports a leak or a use otherwise
  }
}

// The forwarders pass a count followed by that many variable arguments. They check the connected
// flag first and answer -1 without reaching the front when it is off.
TEST_F(ObjectsTest, ForwardersPutTheHandleFirstAndRefuseWithoutACamera) {
  IKorvaneLR_ZSDKAPI* f = Forwarding(record_.get());
  long v = 0;
  Script([](FakeFrontState& s) { s.viewMode = 7; });
  // The 2 counts the arguments after it: the value 1 and the address that receives the answer. The
  // fake answers this code with its view mode.
  EXPECT_EQ(f->KLR_GetProp(0x4220, 2, 1L, &v), 0);
  EXPECT_EQ(v, 7);
  std::vector<FakeCall> calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "GetProp 0x4220");
  EXPECT_EQ(calls[0].args.at(0), 2);
  EXPECT_EQ(calls[0].args.at(1), 1);
  EXPECT_EQ(f->KLR_SetPriorityMode(2), 0);
  EXPECT_EQ(f->KLR_GetPriorityMode(&v), 0);
  EXPECT_EQ(v, 2);

  // Eleven variable arguments cannot be passed on: -1 without a call.
  Script([](FakeFrontState& s) { s.calls.clear(); });
  EXPECT_EQ(f->KLR_CapProp(0x2209, 11, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L), -1);
  // A negative count is refused in the same way as one that is too large.
  EXPECT_EQ(f->KLR_GetProp(0x2209, -1), -1);
  // Ten is the largest count that goes through, so this is the one call recorded of the three.
  EXPECT_EQ(f->KLR_SetProp(0x2209, 10, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L), 0);
  calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  // The count comes first and the ten values follow in order; none is lost or shifted.
  EXPECT_EQ(calls[0].args, (std::vector<long>{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // The loader stays in place and only the flag changes, so the refusals below come from the flag.
  record_->connected = false;
  Script([](FakeFrontState& s) { s.calls.clear(); });
  EXPECT_EQ(f->KLR_GetPriorityMode(&v), -1);
  EXPECT_EQ(f->KLR_GetProp(0x4220, 2, 1L, &v), -1);
  EXPECT_TRUE(Calls().empty());
  f->release();
}

// The host asks for 0x3301, but with local live view on, the front receives 0x3334 in its place.
// The start also settles a pending restart, which would otherwise start live view a second time.
TEST_F(ObjectsTest, StartLiveViewBySetPropUsesLocalLiveViewAndClearsTheRestartMark) {
  IKorvaneLR_ZSDKAPI* f = Forwarding(record_.get());
  record_->localLiveView = true;
  record_->restartLiveView = true;
  EXPECT_EQ(f->KLR_SetProp(0x3301, 0), 0);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"SetProp 0x3334"});
  EXPECT_FALSE(record_->restartLiveView.load());
  f->release();
}

// Going to priority 2 with the view mode at 7 stores the 7 in the record and puts the camera at 2.
// Going back to 1 writes the stored 7 again.
TEST_F(ObjectsTest, PrioritySwitchSavesViewModeSevenAndRestoresIt) {
  IKorvaneLR* s = Services(record_.get());
  Script([](FakeFrontState& st) { st.viewMode = 7; });
  EXPECT_EQ(s->SetAppCameraPriorityMode(2, 500, true), 0);
  EXPECT_EQ(record_->savedViewMode.load(), 7);
  EXPECT_EQ(Read<long>([](auto& st) { return st.viewMode; }), 2);
  EXPECT_EQ(s->GetAppCameraPriorityMode(false, false), 2);
  EXPECT_EQ(s->SetAppCameraPriorityMode(1, 500, true), 0);
  EXPECT_EQ(Read<long>([](auto& st) { return st.viewMode; }), 7);
  EXPECT_EQ(Read<long>([](auto& st) { return st.priorityMode; }), 1);
  s->release();
}

// Two refusals are handled differently. Error 0x1016 is answered by forcing the mode and trying
// again at once, while 0x1006 is retried until the time out given in milliseconds has passed.
TEST_F(ObjectsTest, PrioritySwitchForcesARefusalWithoutWaitingAndStopsABusyCameraAtItsTimeOut) {
  IKorvaneLR* s = Services(record_.get());
  s->SetErrorAnalyseAddictionSupport(true);
  // The flag is set on the shared loader object, not on the record.
  EXPECT_TRUE(sdk_->m_forceModeRetry.load());
  Fail("SetPriorityMode", -1, 0x1016);
  // With 100 seconds allowed, a switch that waited before forcing would show up as a very slow
  // test.
  EXPECT_EQ(s->SetAppCameraPriorityMode(2, 100000, false), 0);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"SetPriorityMode", "SetForceMode", "SetPriorityMode"}));
  Fail("SetPriorityMode", -1, 0x1006);
  const long long start = port::now_ms();
  EXPECT_EQ(s->SetAppCameraPriorityMode(1, 500, false), -1);
  // Only the lower bound is checked, since a loaded machine may take longer than the time out.
  EXPECT_GE(port::now_ms() - start, 500);
  // A failed switch leaves the remembered mode at the last one that succeeded.
  EXPECT_EQ(s->GetAppCameraPriorityMode(false, false), 2);
  // The switch made for a shot reports a busy camera with its own code, while the plain switch
  // gives -1.
  EXPECT_EQ(s->SetTempPCPriorityModeForShoot(), kKLRBusy);
  s->release();
}

// With seamless support and nothing running, a start only records that live view is on. A stop
// during interval shooting does reach the camera and leaves a mark to restart for shooting. With
// local support in place of seamless, the start is sent as 0x3334.
TEST_F(ObjectsTest, LiveViewStartAndStopFollowTheSeamlessAndLocalFlags) {
  IKorvaneLR* s = Services(record_.get());
  s->SetLiveviewSeamlessSupport(true);
  EXPECT_EQ(s->SetAppStartLiveView(false, kRunningNone), 0);
  EXPECT_TRUE(s->IsAppStartLiveView());
  EXPECT_TRUE(CallNames().empty());
  EXPECT_EQ(s->SetAppStopLiveView(kRunningIntervalShooting), 0);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"SetProp 0x3302"});
  EXPECT_TRUE(record_->restartLiveViewForShooting.load());
  s->SetLiveviewSeamlessSupport(false);
  s->SetLiveviewLocalSupport(true);
  // Drops the 0x3302 of the stop, so the list below holds the second start alone.
  Script([](FakeFrontState& st) { st.calls.clear(); });
  EXPECT_EQ(s->SetAppStartLiveView(false, kRunningNone), 0);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"SetProp 0x3334"});
  s->release();
}

// The assist mode is read with 0x2262 and changed with 0x2261 before the start. When the start
// fails, a second 0x2261 puts the old mode back and the saved value returns to 0, so a later
// restore has nothing left to write.
TEST_F(ObjectsTest, MfAssistAroundLiveViewIsRestoredWhenTheStartFails) {
  IKorvaneLR* s = Services(record_.get());
  s->SetMFAssistSupport(true);
  s->SetLiveviewSeamlessSupport(true);
  Script([](FakeFrontState& st) { st.mfAssistMode = 4; });
  Fail("SetProp 0x3301", -1, 0x2001);
  // Unlike a seamless start with nothing running, this one during interval shooting does send
  // 0x3301, which is what lets the scripted failure take effect.
  EXPECT_EQ(s->SetAppStartLiveView(true, kRunningIntervalShooting), -1);
  EXPECT_EQ(Read<long>([](auto& st) { return st.mfAssistMode; }), 4);
  EXPECT_EQ(record_->savedMfAssistMode.load(), 0);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"GetProp 0x2262", "SetProp 0x2261", "SetProp 0x3301",
                                                   "SetProp 0x2261"}));
  s->release();
}

// The result is 0, -1 or the camera's own error code, so a caller that tests only for negative
// values would miss the last kind.
TEST_F(ObjectsTest, AppReleaseResults) {
  IKorvaneLR* s = Services(record_.get());
  long af = 0;
  Script([](FakeFrontState& st) { st.shotOpt = 0; });
  EXPECT_EQ(s->AppRelease(0x304, &af), -1);  // succeeded without a shot
  // The front succeeds without a shot here too, but this mode was not due to take one.
  EXPECT_EQ(s->AppRelease(0x100, &af), 0);
  Fail("Release", -1, 0x2001);
  EXPECT_EQ(s->AppRelease(0x100, &af), 0x2001);  // the camera's error code
  record_->appLiveView = true;
  s->SetShootMode(kShootSequential, false);
  s->AppRelease(15, &af);
  // Live view is on and the shoot mode is sequential, yet a release with mode 15 leaves no restart
  // mark; the 0x100 release after it does.
  EXPECT_FALSE(s->IsAppReStartLiveView());
  s->AppRelease(0x100, &af);
  EXPECT_TRUE(s->IsAppReStartLiveView());
  s->release();
}

// A release that succeeds without a shot is a failure only for the releases that take the picture.
TEST_F(ObjectsTest, ASucceededReleaseWithoutAShotFailsOnlyWhereAShotWasDue) {
  IKorvaneLR* s = Services(record_.get());
  Script([](FakeFrontState& st) { st.shotOpt = 0; });
  // Each row names the release function, the mode and the result due when the front succeeds but
  // reports no shot. Among the plain modes 0x104 and 0x304 fail while 0x100 and 0x200 pass; among
  // the extended ones 0x20003 fails while 0x20000 passes.
  const struct {
    bool extended;
    long mode;
    long result;
  } rows[] = {
      {false, 12, -1},      {false, 0x104, -1},   {false, 0x304, -1},  {false, 0x100, 0},
      {false, 0x200, 0},    {true, 0x20003, -1},  {true, 0x30003, -1}, {true, 0x10000, 0},
      {true, 0x20000, 0},
  };
  for (const auto& r : rows) {
    // Prints the mode in hex when a row fails, to match the way most of the table is written.
    SCOPED_TRACE(::testing::Message() << std::hex << r.mode);
    long status = 0;
    EXPECT_EQ(r.extended ? s->AppReleaseEX(r.mode, &status) : s->AppRelease(r.mode, &status), r.result);
  }
  s->release();
}

// A buffer that is too small costs nothing: 63 against a frame of 64 bytes gives -2, reports 64
// and copies no byte. The same call then succeeds with the size it was just given.
TEST_F(ObjectsTest, LiveViewImageCopiesAtMostTheCallersSize) {
  IKorvaneLR* s = Services(record_.get());
  std::memset(record_->liveViewBuffers[0], 'j', 64);
  record_->liveViewSizes[0] = 64;
  unsigned char dst[64] = {};
  long size = 63;
  EXPECT_EQ(s->GetLiveVIewImage(dst, &size), -2);
  EXPECT_EQ(size, 64);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(s->GetLiveVIewImage(dst, &size), 0);
  EXPECT_EQ(dst[63], 'j');
  // The successful copy used the frame up, so there is nothing more to give; the refused call
  // before it had left the frame in place.
  EXPECT_EQ(s->GetLiveVIewImage(dst, &size), -1);
  s->release();
}

// Every slot over a null record and a loader-less one answers "not open" without touching memory.
TEST_F(ObjectsTest, ImageInformationIsKeptAndWrittenToTheOpenCamera) {
  IKorvaneLR* s = Services(record_.get());
  char first[] = "first holder", second[] = "second holder", comment[] = "a comment";
  s->SetImageInfomation(first, second, comment);
  // Three texts arrive through two property calls, so one of the calls carries two of them.
  EXPECT_EQ(Read<std::vector<std::string>>([](auto& st) { return st.imageTextsWritten; }),
            (std::vector<std::string>{"first holder", "second holder", "a comment"}));
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"SetProp 0x4045", "SetProp 0x4043"}));
  char a[257] = {}, b[257] = {}, c[257] = {};
  s->GetImageInfomation(a, b, c);
  EXPECT_STREQ(a, "first holder");
  EXPECT_STREQ(c, "a comment");

  // Without a camera they are only kept.
  record_->connected = false;
  Script([](FakeFrontState& st) {
    st.calls.clear();
    st.imageTextsWritten.clear();
  });
  char other[] = "other";
  // A null text is stored as an empty one; it does not keep the earlier text.
  s->SetImageInfomation(other, nullptr, nullptr);
  EXPECT_TRUE(Calls().empty());
  s->GetImageInfomation(a, b, c);
  EXPECT_STREQ(a, "other");
  EXPECT_STREQ(b, "");
  s->release();
}

// The calls without an expectation only have to return. A new slot on either interface belongs in
// this list, because the host may call it before a camera or a session exists.
TEST_F(ObjectsTest, NullAndLoaderlessRecordsAnswerNotOpen) {
  _KORVANELR_INFO loaderless;
  // Marked as connected so that the missing loader has to be noticed by itself; a check of the
  // flag alone would let these calls through to a null loader.
  loaderless.connected = true;
  // The cast gives both list elements one type; a bare nullptr would keep the loop's list type
  // from being deduced.
  for (_KORVANELR_INFO* r : {static_cast<_KORVANELR_INFO*>(nullptr), &loaderless}) {
    IKorvaneLR* s = Services(r);
    IKorvaneLR_ZSDKAPI* f = Forwarding(r);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(f, nullptr);
    long a = 0, b = 0;
    unsigned char buf[8];
    char text[512] = {};
    EXPECT_EQ(s->SetAppCameraPriorityMode(2, 10, true), -1);
    EXPECT_EQ(s->SetTempPCPriorityModeForShoot(), -1);
    s->ReSetAppCameraPriorityMode();
    s->GetAppCameraPriorityMode(true, true);
    EXPECT_EQ(s->SetAppStartLiveView(true, kRunningNone), -1);
    EXPECT_EQ(s->SetAppStopLiveView(kRunningNone), -1);
    s->IsAppStartLiveView();
    s->IsAppReStartLiveView();
    s->SetAppLiveViewMode(true, true);
    s->SetShootMode(kShootNone, true);
    s->GetShootMode();
    s->GetCameraHandle();
    _CAMERA_CONDITION c{};
    s->GetCameraCondition(&c);
    // The size goes in as the room in buf, which the calls before may have changed.
    a = 8;
    EXPECT_EQ(s->GetLiveVIewImage(buf, &a), -1);
    // These two work on the caller's bytes and not on the camera, so their failure is the
    // unreadable code and not -1.
    EXPECT_EQ(s->GetRawInJpeg(buf, 8, buf, &a), kKLRUnreadable);
    EXPECT_EQ(s->GetHeifInJpeg(buf, 8, buf, &a), kKLRUnreadable);
    s->SetSubFolderName("x");
    s->GetSubFolderName();
    EXPECT_EQ(s->AppRelease(0x104, &a), -1);
    EXPECT_EQ(s->AppReleaseEX(0x20003, &a), -1);
    s->SetImageInfomation(nullptr, nullptr, nullptr);
    s->GetImageInfomation(text, text, text);
    s->SetDummyShoot(true);
    s->GetDummyShoot();
    s->GetDummyShootEventHandle();
    s->SetThroughImageZoom(1);
    EXPECT_FALSE(s->GetExifMediaFileName("/none", text, text, kImageFormatJpeg));
    s->GetConnectStatus();
    s->SetCanShoot(true);
    s->IsCanShoot();
    s->GetBufferCapacity(&a, &b);
    s->SetBufferCapacity(1, 2);
    s->SetCommonModel(true);
    s->GetOpenExCameraMode();
    s->SetMFAssistSupport(true);
    s->RestoreMFAssistMode();
    s->SetMFAssistStandard();
    s->SetLiveviewSeamlessSupport(false);
    s->SetRestartLiveviewForShooting(true);
    s->SetErrorAnalyseAddictionSupport(true);
    s->IsRetryWithErrorCode(0x1016, false);
    s->IsRetryBySetForceModeShoot(0x1016);
    s->SetShutDown(false);
    s->SetTransferHEIFSupport(true);
    s->SetLiveviewLocalSupport(true);
    s->SetAbortGetCameraCondition(false);
    s->GetAbortReadImage();
    s->SetAbortReadImage(false);
    s->SetBulkGettingProperties(false);
    s->GetBulkGettingProperties();
    s->SetCameraConditionCopy(c);
    EXPECT_FALSE(s->GetWifiConnected());
    s->SetIntervalWifiSessionThread(-1);
    s->SetGetLiveviewDataSupport(true);
    s->SetSettingDisconnect(false);
    EXPECT_EQ(f->KLR_GetPriorityMode(&a), -1);
    EXPECT_EQ(f->KLR_SetProp(0x3301, 0), -1);
    EXPECT_EQ(f->KLR_GetDeviceInfo(nullptr), -1);
    EXPECT_EQ(f->KLR_ReadImage(buf, 8), -1);
    // The count drops to zero even over a null record, so the objects can be freed without one.
    EXPECT_EQ(s->release(), 0);
    EXPECT_EQ(f->release(), 0);
  }
  // Covers both rounds of the loop: not one of the calls above got as far as the front.
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
