// Which tool a press belongs to and what a click does.
#include "liveview_interaction/pointer_routes.h"

#include <gtest/gtest.h>

namespace liveview_ui {
namespace {

// Each case sets several flags at once to show which one wins, so a change in the order of the
// checks shows up here.
TEST(PointerRoutes, PressesGoToTheFirstToolThatTakesThem) {
  const auto with = [](auto set) {
    PressState s;
    // Starts connected because the hand and zoom tools fall back to a plain click without a
    // connection, as the cases further down show.
    s.connected = true;
    set(s);
    return RouteOfPress(s);
  };
  EXPECT_EQ(with([](PressState&) {}), PressRoute::kClick);
  // Picking a white balance swallows the press even with the hand tool on.
  EXPECT_EQ(with([](PressState& s) { s.cwbPicking = true, s.handTool = true; }), PressRoute::kNothing);
  EXPECT_EQ(with([](PressState& s) { s.afEditing = true; }), PressRoute::kNothing);
  // The picker and the spot mode bypass every tool.
  for (auto tool : {&PressState::handTool, &PressState::zoomInTool, &PressState::zoomOutTool,
                    &PressState::overlayHandTool, &PressState::guidelineOn})
    EXPECT_EQ(with([&](PressState& s) { s.picker = true, s.*tool = true, s.onGuideline = true; }), PressRoute::kClick);
  EXPECT_EQ(with([](PressState& s) { s.spotMode = true, s.handTool = true; }), PressRoute::kClick);
  // With both hand tools on, the overlay's goes first.
  EXPECT_EQ(with([](PressState& s) { s.overlayHandTool = true, s.handTool = true; }), PressRoute::kOverlayMove);
  EXPECT_EQ(with([](PressState& s) { s.guidelineOn = true, s.onGuideline = true; }), PressRoute::kGuideline);
  // A shown AF area takes the press from the guideline although the pointer is on it.
  EXPECT_EQ(with([](PressState& s) { s.guidelineOn = true, s.onGuideline = true, s.afAreaShown = true; }),
            PressRoute::kClick);
  EXPECT_EQ(with([](PressState& s) { s.guidelineOn = true; }), PressRoute::kClick);  // off both lines
  EXPECT_EQ(with([](PressState& s) { s.handTool = true; }), PressRoute::kHandTool);
  EXPECT_EQ(with([](PressState& s) { s.handTool = true, s.connected = false; }), PressRoute::kClick);
  EXPECT_EQ(with([](PressState& s) { s.zoomOutTool = true; }), PressRoute::kZoomTool);
  EXPECT_EQ(with([](PressState& s) { s.zoomInTool = true, s.connected = false; }), PressRoute::kClick);
  EXPECT_EQ(with([](PressState& s) { s.commonCameraLiveview = true; }), PressRoute::kClearZoomInProgress);
}

TEST(PointerRoutes, ClickGateAndAction) {
  EXPECT_TRUE(ClickMayAct(false, true, true, true));
  // The gate opens with the first argument false and the other three true; this and the next three
  // lines each flip one of them.
  EXPECT_FALSE(ClickMayAct(true, true, true, true));
  EXPECT_FALSE(ClickMayAct(false, false, true, true));
  EXPECT_FALSE(ClickMayAct(false, true, false, true));
  EXPECT_FALSE(ClickMayAct(false, true, true, false));
  EXPECT_EQ(ClickActionFor(true, 0), 3);
  // A true flag gives 3 whatever the second argument holds.
  EXPECT_EQ(ClickActionFor(true, 2), 3);
  EXPECT_EQ(ClickActionFor(false, 2), 2);
  // Values out of range, above or below, become 0 instead of being passed on.
  EXPECT_EQ(ClickActionFor(false, 7), 0);
  EXPECT_EQ(ClickActionFor(false, -1), 0);
}

}  // namespace
}  // namespace liveview_ui
