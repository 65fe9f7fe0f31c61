// The finder-grid controllers: the grids' working copy, the mode read from the cache, the movie-mode
// rule, and the live preview's registration for frames.
#include <gtest/gtest.h>

#include <cstring>

#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "liveview_fixture.h"

namespace liveview_test {
namespace {

// Checks the grid window and the live preview against a scripted camera. Condition values are
// edited first and reach the window only through a following call such as Update or GetDeviceProp,
// so that order matters throughout. GridOf numbers the 14 slots consecutively, which lets one
// compared slot tell both which grid was read and whether it was copied whole. The preview test
// instead follows one registration pointer in the live-view controller as two previews come and
// go.
SDK_FrameGuideGridInfo GridOf(std::int64_t first) {
  SDK_FrameGuideGridInfo grid{};
  for (int i = 0; i < 14; ++i) grid.value[i] = first + i;
  return grid;
}

class FinderGrid : public LiveviewTest {
 protected:
  KVTCtrlFinderGridWindow window_;
};

TEST_F(FinderGrid, WorkingCopyEditsBothGridsAndResetsThem) {
  // Before the grids were read there is no copy to edit.
  SDK_FrameGuideGridInfo out = GridOf(50);
  window_.SetFrameGuideGridInfo(GridOf(1), 1);
  window_.SetFrameGuideReset();
  EXPECT_FALSE(window_.IsEqualFrameGuideGridInfo());
  EXPECT_FALSE(window_.GetFrameGuideGridInfo(&out, 1));
  EXPECT_EQ(out.value[0], 50);

  // Grids not read: a zeroed copy, answered false.
  EXPECT_FALSE(window_.GetCameraFrameGuideGridInfo());
  // Equal although the read answered false: both halves of the new copy are zero, whereas before
  // it existed the comparison answered false.
  EXPECT_TRUE(window_.IsEqualFrameGuideGridInfo());

  EditCondition([](KVCAMERA_CONDITION& c) {
    const SDK_FrameGuideGridInfo one = GridOf(10), two = GridOf(30);
    std::memcpy(c.FrameGuideGridInfo.grid1, one.value, sizeof one);
    std::memcpy(c.FrameGuideGridInfo.grid2, two.value, sizeof two);
    c.FrameGuideGridInfoStatus = 0;
  });
  window_.Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_TRUE(window_.GetCameraFrameGuideGridInfo());
  // Grid 2 was filled from 30, so its last slot holds 30 + 13 = 43.
  ASSERT_TRUE(window_.GetFrameGuideGridInfo(&out, 2));
  EXPECT_EQ(out.value[13], 43);
  EXPECT_FALSE(window_.IsEqualFrameGuideGridInfo());
  // Only 1 and 2 name a grid. Refilling the output each round shows that a refused read leaves it
  // alone.
  for (long which : {0L, 3L, -1L}) {
    out = GridOf(50);
    EXPECT_FALSE(window_.GetFrameGuideGridInfo(&out, which)) << which;
    EXPECT_EQ(out.value[0], 50);
    window_.SetFrameGuideGridInfo(GridOf(99), which);
  }
  // Grid 2 still has to hold 30 to 43 for this to match, which also proves that the writes of 99
  // above went nowhere.
  window_.SetFrameGuideGridInfo(GridOf(30), 1);
  EXPECT_TRUE(window_.IsEqualFrameGuideGridInfo());
  // Makes the grids differ again, so the equality after the reset comes from the reset itself.
  window_.SetFrameGuideGridInfo(GridOf(31), 1);
  window_.SetFrameGuideReset();
  EXPECT_TRUE(window_.IsEqualFrameGuideGridInfo());
  ASSERT_TRUE(window_.GetFrameGuideGridInfo(&out, 1));
  EXPECT_EQ(out.value[5], 0);
}

TEST_F(FinderGrid, ModeFromTheCacheAndTheScheduleOnlyWhileShown) {
  EXPECT_EQ(window_.GetFrameGuideMode(), -1);
  EditCondition([](KVCAMERA_CONDITION& c) { c.FrameGuideMode = 2, c.FrameGuideModeStatus = 0; });
  window_.GetDeviceProp();
  EXPECT_EQ(window_.GetFrameGuideMode(), 2);

  DeviceKeyMap keys;
  window_.GetReferenceCameraPropKeys(&keys);
  EXPECT_TRUE(keys.empty());
  window_.setShowCtrl(1);
  // The same call added nothing while the control was hidden; the keys appear only after
  // setShowCtrl(1).
  window_.GetReferenceCameraPropKeys(&keys);
  EXPECT_TRUE(keys.contains("FrameGuideMode") && keys.contains("FrameGuideGridInfo") && keys.contains("CropAreaFrameInfo"));
  window_.SetCurrentDirection(2);
  EXPECT_EQ(window_.GetCurrentDirection(), 2);
}

TEST_F(FinderGrid, MovieModeFromTheDriveModeWithoutAModeDial) {
  struct Row {
    bool readable;
    long driveMode;
    bool movie;
  } rows[] = {{true, 8, true}, {true, 4, false}, {false, 8, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.driveMode * 10 + row.readable);
    // The entry of the previous row would otherwise stay readable; the third row needs the
    // property absent.
    cam_.values.erase(0xD201);
    if (row.readable) cam_.values[0xD201] = row.driveMode;
    EXPECT_EQ(window_.IsCameraMovieMode(), row.movie);
  }
}

TEST_F(FinderGrid, LivePreviewTakesFramesWhileRegistered) {
  auto first = std::make_unique<KVTCtrlFinderGridLiveview>(ctrl_.get());
  std::vector<long> lengths;
  // The callback captures nothing, so the preview and the list both travel through the user
  // pointer.
  std::pair<KVTCtrlFinderGridLiveview*, std::vector<long>*> heard{first.get(), &lengths};
  first->SetCallback(
      [](long event, void* user, long, void*) -> long {
        auto* self = static_cast<std::pair<KVTCtrlFinderGridLiveview*, std::vector<long>*>*>(user);
        if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) self->second->push_back(self->first->GetLiveImageDataSize());
        return 0;
      },
      &heard);
  cam_.liveFrame = Frame(700);
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(lengths, (std::vector<long>{700}));
  EXPECT_EQ(grid_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), 0);  // the last registered wins

  // A preview opened later keeps its frames when the earlier one goes.
  auto second = std::make_unique<KVTCtrlFinderGridLiveview>(ctrl_.get());
  first->ClearControllerRegist();
  EXPECT_EQ(ctrl_->m_pFinderGridLiveview.load(), second.get());
  // Dropping the current preview leaves the pointer null; it does not fall back to the first one,
  // which still exists.
  second.reset();
  EXPECT_EQ(ctrl_->m_pFinderGridLiveview.load(), nullptr);
  first.reset();
  EXPECT_EQ(GetZoomValue(), 100);
}

}  // namespace
}  // namespace liveview_test
