// The overlay picture's geometry, the drop rules and the preview's rebuild requests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "liveview_interaction/overlay_drop_rules.h"
#include "liveview_interaction/overlay_picture_geometry.h"
#include "liveview_interaction/preview_build_requests.h"

namespace liveview_ui {
namespace {

TEST(OverlayPictureGeometry, ScaleZoomRotationAndRatiosComposeAndUndo) {
  OverlayPictureGeometry g;
  g.size = {300, 200};
  g.ChangeScale(200);
  EXPECT_EQ(g.size.width, 600);
  // Each scale is taken relative to the one before, so 100 after 200 halves the size back to 300.
  g.ChangeScale(100);
  EXPECT_EQ(g.size.width, 300);
  g.ChangeScale(0);  // kept: nothing to scale by, and the next scale still works
  EXPECT_EQ(g.size.width, 300);
  g.ChangeScale(100);
  EXPECT_EQ(g.size.width, 300);

  // With the flag set the size follows the corrected zooms, a factor of 1.5625 where the plain 200
  // / 130 would give about 1.538.
  g.zoomValue = 130;
  g.ChangeZoom(200, true);
  EXPECT_NEAR(g.size.width, 300 * 204.9418581924676 / 131.16278924317928, 1e-9);
  g.ChangeZoom(100, false);
  EXPECT_EQ(g.zoomValue, 100);

  EXPECT_TRUE(g.ChangeRotate(30));
  // The angle is stored with its sign turned, so the delta to a new value of -30 runs from -30 to
  // 30, which is 60.
  EXPECT_EQ(g.currentAngle, -30);
  EXPECT_FALSE(g.ChangeRotate(30));
  EXPECT_EQ(g.RotationDelta(-30), 60);
  EXPECT_TRUE(g.ChangeRotate(-30));
  EXPECT_EQ(g.currentAngle, 30);

  // Starts again from round numbers, since the zoom changes above left a scaled size.
  g.size = {300, 200};
  EXPECT_TRUE(g.SetViewAngleRatio(0.5));
  // Repeating a ratio must not apply it twice, or the width would fall to 75.
  EXPECT_FALSE(g.SetViewAngleRatio(0.5));
  EXPECT_EQ(g.size.width, 150);
  g.SetBlackBeltRatio(2);
  EXPECT_EQ(g.size.width, 300);
  g.SetBlackBeltRatio(0);  // stored, size kept
  EXPECT_EQ(g.size.width, 300);
  g.SetBlackBeltRatio(1);  // from 0: stored, size kept
  EXPECT_EQ(g.size.width, 300);
  EXPECT_EQ(g.inBlackBeltRatio, 1);
}

class OverlayDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("overlay_drop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // A directory with a picture's extension, for the case where the name alone would pass.
    std::filesystem::create_directories(dir_ / "folder.jpg");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of its statement, so the file is on disk before the
  // path is returned. Its content is no picture: acceptance here cannot depend on decoding it.
  std::string File(const std::string& name) {
    const auto p = dir_ / name;
    std::ofstream(p) << "x";
    return p.string();
  }
  std::filesystem::path dir_;
};

TEST_F(OverlayDrop, OneLocalPictureFileInAnyLetterCase) {
  for (const char* name : {"a.jpg", "b.JPG", "c.Jpg", "d.jpeg", "e.png", "f.hif", "g.HEIF", "h.hEiC"})
    EXPECT_TRUE(AcceptableOverlayDrop({File(name)})) << name;
  // The last extension counts, and the standard library treats ".jpg" as a bare name without one.
  for (const char* name : {"a.tif", "b.gif", "noext", "c.jpg.txt", ".jpg"})
    EXPECT_FALSE(AcceptableOverlayDrop({File(name)})) << name;
  EXPECT_FALSE(AcceptableOverlayDrop({File("x.jpg"), File("y.jpg")}));
  EXPECT_FALSE(AcceptableOverlayDrop({(dir_ / "folder.jpg").string()}));
  EXPECT_FALSE(AcceptableOverlayDrop({(dir_ / "missing.jpg").string()}));
  EXPECT_FALSE(AcceptableOverlayDrop({""}));
  EXPECT_FALSE(AcceptableOverlayDrop({}));
}

TEST(PreviewBuildRequests, RequestsDuringABuildGiveOneRebuildAndTheCountEndsAtZero) {
  PreviewBuildRequests requests;
  // True tells the caller to run the builds itself; a request made while a build runs gets false
  // and is left to that run.
  ASSERT_TRUE(requests.Request());
  int builds = 0;
  requests.Run([&] {
    ++builds;
    if (builds == 1) {
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(requests.Request());
      return requests.StillNewest();  // the checkpoint sees the newer requests
    }
    // Nothing newer has arrived by now, so this build completes and the run ends: three requests
    // cost one rebuild.
    return requests.StillNewest();
  });
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(requests.Count(), 0);
}

TEST(PreviewBuildRequests, ARequestAfterTheLastCheckpointStillGetsItsBuild) {
  PreviewBuildRequests requests;
  ASSERT_TRUE(requests.Request());
  int builds = 0;
  requests.Run([&] {
    if (++builds == 1) requests.Request();  // lands after the checkpoints of a completed build
    // The build reports success although a newer request is waiting, so Run has to notice it from
    // its own count; trusting the result would lose the request.
    return true;
  });
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(requests.Count(), 0);
  // With the count back at zero the next request starts a run again.
  EXPECT_TRUE(requests.Request());
}

}  // namespace
}  // namespace liveview_ui
