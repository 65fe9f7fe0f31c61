// The camera-operation column as the running main window holds it: its views and their
// controllers in its container, and the shooting panel's pop-ups filled once control is with the
// computer.
#include <QTest>

#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"
#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

class ColumnInWindow : public MainWindowChain {};

// The window's column holds the live view with its AF-area overlay, the screen controls, the card
// and battery panels and the shooting panel, each controller in its container; with control at the
// computer the panel shows.
TEST_P(ColumnInWindow, HoldsItsViewsAndShowsTheShootingPanel) {
  CameraOperationController* column = Column();
  ASSERT_NE(column, nullptr) << "the main window's column is the camera-operation column";
  for (KVTKind kind : {KVTKind_Liveview, KVTKind_AFArea, KVTKind_Camera, KVTKind_LiveViewSwitchAndZoom,
                       KVTKind_MediaInfo, KVTKind_Battery}) {
    SCOPED_TRACE(kind);
    EXPECT_NE(column->container()->findWithAll(kind), nullptr);
  }
  EXPECT_EQ(static_cast<QWidget*>(column->afArea())->parentWidget(), static_cast<QWidget*>(column->liveView()));

  CameraControlsView* panel = column->cameraControlsView();
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  ASSERT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->isCtrlEnable; }));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(shell_->appBaseWindowController()->window(), "camera_operation_column_in_window"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ColumnInWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
