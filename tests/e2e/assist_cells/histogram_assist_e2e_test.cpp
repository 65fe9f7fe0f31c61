// The histogram and assist-tool cells in the settings column over the real chain, on both links:
// live frames reach the histogram with their size, the clipping-warning switch of the assist tools
// sets the histogram's levels through the controllers' events, and a camera in movie mode leaves
// every assist-tool control disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "cell_chain.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "liveview/histogram_view.h"
#include "port/appkit/button.h"
#include "port/appkit/pop_up_button.h"
#include "settings/setting_list_value_assist_tool.h"
#include "settings/setting_list_value_histogram.h"
#include "shell/c_button.h"
#include "shell/flat_buttons.h"

namespace {

using Assist = SettingListValueAssistTool;

class AssistCellsChain : public e2e::CellChain {
 protected:
  void SetUp() override {
    CellChain::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(MakeList());
  }
};

TEST_P(AssistCellsChain, LiveFramesReachTheHistogramAndTheWarningSwitchSetsItsLevels) {
  auto* histogram = OpenCell<SettingListValueHistogram>(KVTKind_Histogram);
  auto* assist = OpenCell<Assist>(KVTKind_ContainerAssistTool);
  ASSERT_TRUE(histogram && assist);
  ASSERT_NO_FATAL_FAILURE(StartLive());
  ASSERT_TRUE(Until([&] { return histogram->bitmapSize() == QSize(640, 480); }));
  ASSERT_TRUE(Until([&] { return !histogram->histogramView()->Plan().filled.empty(); }));
  EXPECT_TRUE(Screenshot(histogram, "histogram"));

  Notify(KVT_EVENTTYPE_CONTROL_ENABLE);
  Pump();
  ASSERT_TRUE(assist->chkWhiteBlackWarn()->isEnabled());
  // The levels as the histogram draws them: the dark band is one point wide at level 0.
  auto warningShown = [&] {
    const liveview::HistogramPlot plan = histogram->histogramView()->Plan();
    return plan.underBand && plan.underBand->width > 1;
  };
  const bool was = assist->chkWhiteBlackWarn()->isChecked();
  QTest::mouseClick(assist->chkWhiteBlackWarn(), Qt::LeftButton, {}, QPoint(8, 10));
  ASSERT_NE(assist->chkWhiteBlackWarn()->isChecked(), was);
  ASSERT_TRUE(Until([&] { return warningShown() != was; }));
  QTest::mouseClick(assist->chkWhiteBlackWarn(), Qt::LeftButton, {}, QPoint(8, 10));
  ASSERT_TRUE(Until([&] { return warningShown() == was; }));
  EXPECT_TRUE(Screenshot(assist, "assist_tools"));
}

TEST_P(AssistCellsChain, MovieModeLeavesEveryAssistToolControlDisabled) {
  auto* assist = OpenCell<Assist>(KVTKind_ContainerAssistTool);
  ASSERT_NE(assist, nullptr);
  Notify(KVT_EVENTTYPE_CONTROL_ENABLE);
  Pump();
  ASSERT_TRUE(assist->chkOverlayState()->isEnabled());
  service_.m_bMovieMode = 1;
  Notify(KVT_EVENTTYPE_CONTROL_ENABLE);
  Pump();
  const QWidget* controls[] = {assist->chkOverlayState(), assist->btnReset(),     assist->btnHandTool(),
                               assist->btn3Point(),       assist->chkGuideline(), assist->popBtnGuideLineColor(),
                               assist->chkWhiteBlackWarn()};
  for (const QWidget* c : controls) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  for (int v = 0; v < Assist::kValues; ++v) {
    EXPECT_FALSE(assist->field(static_cast<Assist::Value>(v))->isEnabled());
    EXPECT_FALSE(assist->slider(static_cast<Assist::Value>(v))->isEnabled());
  }
  service_.m_bMovieMode = 0;
}

INSTANTIATE_TEST_SUITE_P(BothLinks, AssistCellsChain, ::testing::Values(Link::Network, Link::Usb), e2e::CellLinkName);

}  // namespace
