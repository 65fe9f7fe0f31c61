// The assist tools' notices that change the live-view controller's own state or reach the overlay
// controller directly.
#include "controllers/liveview/kvt_ctrl_liveview.h"

void KVTCtrlLiveview::UpdateSetHandTool() {
  m_bOverlayHandTool.store(true);
  UpdateEvent(KVT_EVENTTYPE_OVERLAY_HANDTOOL_ON, nullptr);
}

void KVTCtrlLiveview::UpdateResetHandTool() {
  m_bOverlayHandTool.store(false);
  UpdateEvent(KVT_EVENTTYPE_OVERLAY_HANDTOOL_OFF, nullptr);
}

void KVTCtrlLiveview::UpdateOverlayImage() {
  m_pOverlaySetting.Call([](KVTBase& overlay) { overlay.Update(KVT_EVENTTYPE_OVERLAY_MOVE, nullptr); });
}
