// Live-view frames through the whole settings column over the real chain, on both links: with every
// group open, the frames (event 3, by the live view's road and raised into the column itself) renew
// what the navigator and the histogram show, and no other group reloads on them.
#include <gtest/gtest.h>

#include "cell_chain.h"
#include "imagequality/setting_list_value_image_quality_settings.h"
#include "liveview/histogram_view.h"
#include "settings/setting_list_value_histogram.h"
#include "settings/setting_list_value_live_nav.h"
#include "settings/setting_list_value_shooting_settings.h"

namespace {

using Quality = SettingListValueImageQualitySettings;
using Shooting = SettingListValueShootingSettings;
constexpr long kViewControlDisable = 0x80000069;

class WholeColumnFrames : public e2e::CellChain {
 protected:
  void SetUp() override {
    CellChain::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(MakeList());
  }
};

bool SamePlot(const liveview::HistogramPlot& a, const liveview::HistogramPlot& b) {
  return a.filled == b.filled && a.channels == b.channels;
}

TEST_P(WholeColumnFrames, FramesRenewTheNavigatorAndHistogramAndReloadNoOtherGroup) {
  auto* nav = OpenCell<SettingListValueLiveNav>(KVTKind_LiveviewNav);
  auto* histogram = OpenCell<SettingListValueHistogram>(KVTKind_Histogram);
  auto* shooting = OpenCell<Shooting>(KVTKind_ShootingSettings);
  auto* quality = OpenCell<Quality>(KVTKind_ImageQualitySettings);
  ASSERT_TRUE(nav && histogram && shooting && quality);
  // A control of each group that shows camera values; each is enabled by its group's reload.
  const QWidget* shown[] = {shooting->popUp(Shooting::kMeteringMode),
                            quality->popUp(Quality::popBtnImageQuality), quality->popUp(Quality::popBtnFilmSimulation)};
  auto all = [&](bool enabled) {
    for (const auto* p : shown)
      if (p->isEnabled() != enabled) return false;
    return true;
  };
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  Notify(KVT_EVENTTYPE_CONTROL_ENABLE);
  ASSERT_TRUE(Until([&] { return all(true); }));

  ASSERT_NO_FATAL_FAILURE(StartLive());
  ASSERT_TRUE(Until([&] { return nav->liveImageSubView()->image().size() == QSize(640, 480); }));
  ASSERT_TRUE(Until([&] { return histogram->bitmapSize() == QSize(640, 480); }));
  // The column's controls off, as the window turns them off: only a reload turns them on again.
  Notify(kViewControlDisable);
  ASSERT_TRUE(Until([&] { return all(false); }));

  // Frames keep coming by the live view's road and into the column itself: the navigator and the
  // histogram show new ones, the other groups stay as they were.
  const QImage picture = nav->liveImageSubView()->image();
  const liveview::HistogramPlot plot = histogram->histogramView()->Plan();
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(NotifyColumn(KVT_EVENTTYPE_LIVEVIEW_IMAGE));
  ASSERT_TRUE(Until([&] { return nav->liveImageSubView()->image() != picture; }));
  ASSERT_TRUE(Until([&] { return !SamePlot(histogram->histogramView()->Plan(), plot); }));
  Pump();
  EXPECT_TRUE(all(false));
  EXPECT_TRUE(Screenshot(list_->view(), "settings_column_frames"));

  // The change report reloads them.
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return all(true); }));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, WholeColumnFrames, ::testing::Values(Link::Network, Link::Usb), e2e::CellLinkName);

}  // namespace
