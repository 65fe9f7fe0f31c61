// Clicks on the live view in its column host over the real chain against the simulated tethering
// camera, on both links: a click on the live image moves the camera's focus area from a worker and
// a second one meanwhile is ignored; AF-area editing lays the AF-area overlay over the image.
#include <QTest>

#include "liveview_column_chain.h"

namespace {

using LiveviewClicks = liveview_chain::LiveviewColumnChainTest;

TEST_P(LiveviewClicks, AClickMovesTheFocusAreaFromAWorkerAndASecondMeanwhileIsIgnored) {
  ASSERT_NE(view_->afAreaView(), nullptr);
  view_->updateAFAreaRect();
  camera_->clear_journal();
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, OverImage(0.9, 0.9));
  EXPECT_FALSE(view_->isMouseEventEnable() && view_->clickRoadEnabled());
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, OverImage(0.1, 0.1));
  ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled() && FocusAreaWrites() >= 1; }));
  DrainWorkers();
  const SDK_FocusArea user = object_->GetUserFocusArea();
  EXPECT_GT(user.value[0], 0);
  EXPECT_GT(user.value[1], 0);
}

TEST_P(LiveviewClicks, AFAreaEditingLaysTheOverlayOverTheImage) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  c->ShowOnAFArea();
  ASSERT_TRUE(Until([&] { return view_->afAreaView()->isVisible(); }));
  DrainWorkers();
  AFArea* area = view_->afAreaView();
  EXPECT_TRUE(area->isShowAFArea());
  EXPECT_GT(area->AFAreaController()->GetCellCount(), 0);
  EXPECT_EQ(area->size(), QSize(static_cast<int>(view_->liveImageView()->boundsSize().width),
                                static_cast<int>(view_->liveImageView()->boundsSize().height)));
  Screenshot(view_, "liveview_af_area_over_live");
  c->ShowOffAFArea();
  ASSERT_TRUE(Until([&] { return !view_->afAreaView()->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewClicks, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
