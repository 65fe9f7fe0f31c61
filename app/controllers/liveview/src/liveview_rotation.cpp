// The rotation of the shown picture.
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_camera_link.h"

namespace {
// The shown rotation of setting s with captured-image orientation o.
constexpr int kRotation[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}};

bool IsQuarterTurns(long turns) { return turns >= 0 && turns <= 3; }

}  // namespace

void KVTCtrlLiveview::SetRotateStat(int setting, bool combine) {
  if (!IsQuarterTurns(setting)) return;  // refused: the table covers quarter turns only
  const int orientation = m_nPostImageOrientation.load();
  m_nRotateSetting = setting;
  m_nRotateStat = combine ? kRotation[setting][IsQuarterTurns(orientation) ? orientation : 0] : setting;
}

void KVTCtrlLiveview::Rotate(bool plain) {
  // Live view coming back after the shot shows the live image, which the captured image's
  // orientation does not turn.
  KVTLiveviewCameraLink* camera = KVTLiveviewCameraLink::Installed();
  const bool liveComesBack = camera != nullptr && camera->IsWillRestartLiveviewFromShoot();
  if (IsQuarterTurns(m_nRotateSetting)) SetRotateStat((m_nRotateSetting + 1) % 4, !plain && !liveComesBack);
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE, nullptr);
  updateNavRotation();
}
