// Live-view frames handed out as objects: one waiting at a time, each announced in the change
// report, a new one only once the host took the last; on the network only until the host fetches a
// frame itself; none when not asked for, and none left once live view ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "command_behaviours.h"
#include "sim/camera.h"
#include "sim/ptp_codes.h"
#include "test_config.h"

namespace {

using namespace sim;
namespace op = ptp::op;
namespace rc = ptp::rc;

std::vector<uint8_t> DataOf(const Response& r) { return r.data ? ReadAll(*r.data) : std::vector<uint8_t>{}; }

uint32_t U32At(const std::vector<uint8_t>& d, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{d.at(at + i)} << (8 * i);
  return v;
}

class LiveViewObjects : public ::testing::Test {
 protected:
  void Start(LinkKind link, bool asObjects) {
    commands::Settings settings;
    settings.framesAsObjects = asObjects;
    // These cases are about which objects the camera holds, not its frame rate: a frame is ready at once.
    settings.frameInterval = std::chrono::milliseconds{0};
    camera = std::make_unique<Camera>(simtest::SmallCameraConfig(0));
    behaviours = commands::CommandBehaviours::Install(*camera, settings);
    link_ = link;
    ASSERT_EQ(Run(op::OpenSession, {1}).code, rc::OK);
    ASSERT_EQ(Run(op::InitiateOpenCapture, {0, 0}).code, rc::OK);
  }
  Response Run(uint16_t code, std::vector<uint32_t> params = {}) {
    Request r{code, ++tid, std::move(params), {}};
    r.link = link_;
    return camera->execute(r);
  }
  // The property codes of the change report's records.
  std::vector<uint16_t> ReportCodes() {
    const std::vector<uint8_t> d = DataOf(Run(op::GetDevicePropValue, {commands::kChangeReport}));
    std::vector<uint16_t> codes;
    const size_t count = d.size() >= 2 ? (d[0] | (d[1] << 8)) : 0;
    for (size_t i = 0; i < count && 2 + 6 * i + 6 <= d.size(); ++i)
      codes.push_back(static_cast<uint16_t>(d[2 + 6 * i] | (d[3 + 6 * i] << 8)));
    return codes;
  }
  bool ReportsNewObject() {
    const auto codes = ReportCodes();
    return std::find(codes.begin(), codes.end(), commands::kFreeFrames) != codes.end();
  }
  std::vector<uint32_t> FrameHandles() {
    const std::vector<uint8_t> d = DataOf(Run(op::GetObjectHandles, {ptp::kAllStorages, 0, 0}));
    std::vector<uint32_t> frames;
    for (size_t i = 0, n = d.size() >= 4 ? U32At(d, 0) : 0; i < n && 4 + 4 * i + 4 <= d.size(); ++i)
      if (IsLiveViewFrame(U32At(d, 4 + 4 * i))) frames.push_back(U32At(d, 4 + 4 * i));
    return frames;
  }

  std::unique_ptr<Camera> camera;
  std::shared_ptr<commands::CommandBehaviours> behaviours;
  LinkKind link_ = LinkKind::Network;
  uint32_t tid = 0;
};

TEST_F(LiveViewObjects, OverUsbEachFrameWaitsUntilTakenAndTheNextIsAnother) {
  Start(LinkKind::Usb, true);
  ASSERT_TRUE(ReportsNewObject());
  const std::vector<uint32_t> first = FrameHandles();
  ASSERT_EQ(first.size(), 1u);
  // Not taken yet: no second frame, however often the report is read.
  EXPECT_FALSE(ReportsNewObject());
  EXPECT_EQ(FrameHandles(), first);
  const Response info = Run(op::GetObjectInfo, {first[0]});
  ASSERT_EQ(info.code, rc::OK);
  EXPECT_EQ(DataOf(info).at(4) | (DataOf(info).at(5) << 8), ptp::fmt::ExifJpeg);
  const std::vector<uint8_t> frame = DataOf(Run(op::GetObject, {first[0]}));
  ASSERT_GT(frame.size(), 2u);
  EXPECT_EQ(frame[0], 0xFF);
  EXPECT_EQ(frame[1], 0xD8);
  ASSERT_EQ(Run(op::DeleteObject, {first[0]}).code, rc::OK);

  ASSERT_TRUE(ReportsNewObject());
  const std::vector<uint32_t> second = FrameHandles();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_NE(DataOf(Run(op::GetObject, {second[0]})), frame);
  // Frames are no pictures: neither listed as served nor counted as freed card space.
  EXPECT_TRUE(camera->served_images().empty());
  EXPECT_EQ(behaviours->counters().framesServed, 2u);
}

TEST_F(LiveViewObjects, NoFrameObjectsWhenNotAskedFor) {
  for (const LinkKind link : {LinkKind::Network, LinkKind::Usb}) {
    SCOPED_TRACE(link == LinkKind::Usb ? "usb" : "network");
    Start(link, false);
    EXPECT_FALSE(ReportsNewObject());
    EXPECT_TRUE(FrameHandles().empty());
    EXPECT_EQ(Run(commands::kLiveViewFrameOp).code, rc::OK);
  }
}

// A network host that fetches its frames gets them that way only, until live view starts again;
// a USB host gets them as objects whatever it fetches.
TEST_F(LiveViewObjects, OnTheNetworkFramesAreObjectsUntilTheHostFetchesOne) {
  Start(LinkKind::Network, true);
  ASSERT_TRUE(ReportsNewObject());
  ASSERT_EQ(FrameHandles().size(), 1u);
  ASSERT_EQ(Run(commands::kLiveViewFrameOp).code, rc::OK);
  EXPECT_TRUE(FrameHandles().empty()) << "the frame waiting as an object goes";
  EXPECT_FALSE(ReportsNewObject());
  EXPECT_TRUE(FrameHandles().empty());

  ASSERT_EQ(Run(op::TerminateOpenCapture).code, rc::OK);
  EXPECT_FALSE(ReportsNewObject());
  ASSERT_EQ(Run(op::InitiateOpenCapture, {0, 0}).code, rc::OK);
  EXPECT_TRUE(ReportsNewObject());

  Start(LinkKind::Usb, true);
  ASSERT_EQ(Run(commands::kLiveViewFrameOp).code, rc::OK);
  EXPECT_TRUE(ReportsNewObject());
  EXPECT_EQ(FrameHandles().size(), 1u);
}

TEST_F(LiveViewObjects, AFrameNotTakenGoesWhenLiveViewEnds) {
  Start(LinkKind::Usb, true);
  ASSERT_TRUE(ReportsNewObject());
  ASSERT_EQ(FrameHandles().size(), 1u);
  ASSERT_EQ(Run(op::TerminateOpenCapture).code, rc::OK);
  EXPECT_TRUE(FrameHandles().empty());
  EXPECT_FALSE(ReportsNewObject());

  ASSERT_EQ(Run(op::InitiateOpenCapture, {0, 0}).code, rc::OK);
  ASSERT_TRUE(ReportsNewObject());
  camera->link_closed(LinkKind::Usb);  // unplugged in live view
  ASSERT_EQ(Run(op::OpenSession, {2}).code, rc::OK);
  EXPECT_TRUE(FrameHandles().empty());
}

}  // namespace
