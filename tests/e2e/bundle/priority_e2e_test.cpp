// The camera-services object's priority switch and the forwarding object's calls by API code on
// the whole chain, both links: the camera's view mode kept over a computer-priority spell.
#include <algorithm>

#include "access/korvanelr_objects.h"
#include "bundle_host.h"
#include "sim/tether/tether_camera.h"

namespace {

constexpr uint16_t kViewMode = 0xD33F;  // the first of the two view-mode settings
// The API codes are what the host passes to the forwarding object; they differ from the camera's
// property codes. A call with 0x4220 reads what the camera holds at 0xD33F.
constexpr long kApiGetViewMode = 0x4220;
constexpr long kApiSetViewMode = 0x4219;
constexpr long kApiStartLiveView = 0x3301;
constexpr long kApiStopLiveView = 0x3302;
constexpr uint16_t kLiveViewMode = 0xD23C;

class BundlePriority : public OpenBundleTest {
 protected:
  void SetUp() override {
    Open(sim::tether::TetherCameraConfig(ModelNameFor("KV0022")));
  }
  // Reads the simulated camera directly, past the bundle. The property must exist and hold an
  // int64_t.
  int64_t Value(uint16_t code) const { return std::get<int64_t>(*camera_->property_value(code)); }
};

TEST_P(BundlePriority, ComputerPrioritySpellKeepsTheCamerasViewMode) {
  // The start value differs from the 2 expected during the spell, so the 7 at the end can only be
  // the saved mode put back.
  ASSERT_TRUE(camera_->set_property_value(kViewMode, int64_t{7}));
  auto* s = Create<IKorvaneLR>(kObjectCameraServices);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->SetAppCameraPriorityMode(2, 1000, true), 0);
  EXPECT_EQ(Value(sim::tether::kPriorityMode), 2);
  EXPECT_EQ(Value(kViewMode), 2) << "the camera shows what the computer takes";
  ASSERT_EQ(s->SetAppCameraPriorityMode(1, 1000, true), 0);
  EXPECT_EQ(Value(sim::tether::kPriorityMode), 1);
  EXPECT_EQ(Value(kViewMode), 7) << "the saved view mode back";
  EXPECT_EQ(s->release(), 0);
}

TEST_P(BundlePriority, CallsByApiCodeReachTheCamera) {
  auto* f = Create<IKorvaneLR_ZSDKAPI>(kObjectSdkForwarding);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(camera_->set_property_value(kViewMode, int64_t{6}));
  long v = 0;
  // The second argument is the number of arguments that follow. They are variadic, so the count
  // must match and plain numbers need the L suffix to be passed as long.
  ASSERT_EQ(f->KLR_GetProp(kApiGetViewMode, 2, 1L, &v), 0);
  EXPECT_EQ(v, 6);
  ASSERT_EQ(f->KLR_SetProp(kApiSetViewMode, 2, 1L, 3L), 0);
  EXPECT_EQ(Value(kViewMode), 3);
  // Equal counts before and after show that the refusal came before the camera was asked.
  const uint64_t before = camera_->transaction_count();
  EXPECT_EQ(f->KLR_GetProp(kApiGetViewMode, 11, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L), -1);
  EXPECT_EQ(camera_->transaction_count(), before) << "no transaction for too many arguments";
  EXPECT_EQ(f->release(), 0);
}

// With local live view the start by API code becomes the local start: live view opens without the
// camera's live-view mode write.
TEST_P(BundlePriority, StartByApiCodeWithLocalLiveViewStartsLocally) {
  auto* s = Create<IKorvaneLR>(kObjectCameraServices);
  auto* f = Create<IKorvaneLR_ZSDKAPI>(kObjectSdkForwarding);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(f, nullptr);
  auto liveViewOpen = [&] { return camera_->with_state([](sim::CameraState& st) { return st.open_capture; }); };
  auto modeWrites = [&] {
    const auto journal = camera_->journal();
    // Counts the journal entries with the live-view mode's code since the journal was last
    // cleared.
    return std::count_if(journal.begin(), journal.end(), [](const sim::JournalEntry& e) { return e.code == kLiveViewMode; });
  };
  // Cleared after the camera was opened, so that entries from the opening do not count.
  camera_->clear_journal();
  s->SetLiveviewLocalSupport(true);
  ASSERT_EQ(f->KLR_SetProp(kApiStartLiveView, 0), 0);
  EXPECT_TRUE(liveViewOpen());
  EXPECT_EQ(modeWrites(), 0);
  ASSERT_EQ(f->KLR_SetProp(kApiStopLiveView, 0), 0);
  EXPECT_FALSE(liveViewOpen());

  // The journal is not cleared between the halves, so the 1 expected below is the total: none from
  // the local start and stop, one from this start.
  s->SetLiveviewLocalSupport(false);
  ASSERT_EQ(f->KLR_SetProp(kApiStartLiveView, 0), 0);
  EXPECT_TRUE(liveViewOpen());
  EXPECT_EQ(modeWrites(), 1);
  ASSERT_EQ(f->KLR_SetProp(kApiStopLiveView, 0), 0);
  EXPECT_EQ(f->release(), 0);
  EXPECT_EQ(s->release(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundlePriority, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
