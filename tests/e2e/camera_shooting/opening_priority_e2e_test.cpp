// What the camera object does to a camera as it binds it, before any delegate hears of it, over the
// real chain on both links: a half press or an AF lock the camera still holds is let go; a camera
// without seamless live view found in the computer's priority is handed its own through the camera
// object's priority switch, and a seamless one in its own priority is made to leave its menu.
#include <sstream>

#include "camera_chain.h"
#include "command_behaviours.h"
#include "sim/tether/camera_controls.h"
#include "sim/tether/seamless_liveview.h"

namespace {

using e2e::Entry;
using e2e::Kind;

struct Opening {
  const char* name;
  const char* model;  // empty: the model list's name for module KV0022
  bool seamless;
  int64_t priority;       // the camera's priority when it is opened
  int64_t releaseStatus;  // what the camera still holds then
  std::vector<Entry> steps;
};

// The camera's own codes for the let-gos: the half press, then the AF lock in two steps.
const Entry kLetGoHalfPress{Kind::Capture, 0x0004, {}};
const Entry kLetGoAFLock1{Kind::Capture, 0x0006, {}};
const Entry kLetGoAFLock2{Kind::Capture, 0x0005, {}};
const Entry kCameraPriority{Kind::Write, sim::tether::kPriorityMode, int64_t{1}};
const Entry kLeaveMenu{Kind::Write, sim::tether::kForceMode, int64_t{1}};

const Opening kOpenings[] = {
    {"ComputerPriorityWithBothHeld", "", false, 2, 0x8200, {kLetGoHalfPress, kLetGoAFLock1, kLetGoAFLock2, kCameraPriority}},
    {"CameraPriorityWithHalfPressHeld", "", false, 1, 0x0200, {kLetGoHalfPress}},
    {"SeamlessInCameraPriority", "Zelko", true, 1, 0, {kLeaveMenu}},
    {"SeamlessWithAFLockHeld", "Zelko", true, 1, 0x8000, {kLetGoAFLock1, kLetGoAFLock2, kLeaveMenu}},
};

struct Case {
  Link link;
  Opening opening;
};

std::string Name(const Case& c) { return std::string(c.link == Link::Network ? "Network" : "Usb") + c.opening.name; }
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return Name(info.param); }
// Test lists show the case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << Name(c); }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (Link link : {Link::Network, Link::Usb})
    for (const Opening& o : kOpenings) cases.push_back({link, o});
  return cases;
}

class OpeningPriority : public e2e::CameraChainTest, public ::testing::WithParamInterface<Case> {
 protected:
  e2e::NoImages service_;
};

TEST_P(OpeningPriority, HoldsLetGoAndTheCameraGivenItsPriority) {
  const Opening& o = GetParam().opening;
  ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam().link, *o.model ? o.model : ModelNameFor("KV0022"), [&](sim::CameraConfig& config) {
    if (o.seamless) sim::tether::AddSeamlessLiveView(config);
  }));
  ASSERT_TRUE(camera_->set_property_value(sim::tether::kPriorityMode, o.priority));
  ASSERT_TRUE(camera_->set_property_value(sim::commands::kReleaseStatus, o.releaseStatus));
  camera_->clear_journal();
  ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
  ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
  ASSERT_EQ(object_->IsLiveviewSeanlessSupport(), o.seamless);

  // Everything the binding did is over before the delegate heard of the camera.
  EXPECT_EQ(Steps({sim::tether::kPriorityMode, sim::tether::kForceMode}), o.steps);
  EXPECT_EQ(camera_->property_value(sim::tether::kPriorityMode), sim::PropValue(int64_t{1}));
  EXPECT_EQ(object_->GetAppCameraPriorityMode(0, 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Openings, OpeningPriority, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
