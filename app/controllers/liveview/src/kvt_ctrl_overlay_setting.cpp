// The overlay controller's setters, events and saved attributes.
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"

#include <cstring>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "restricted_camera_mode.h"

// Keeps the overlay image's settings and passes changes on to the live-view controller, which it
// finds as a singleton and registers itself with for as long as it lives. A setter stores its
// value first and then calls the live view, so code reached by that call already finds the new
// value. The alpha, scale, move and rotate setters also send an event through this controller's
// own Update. Input that is out of range or too long is dropped without a notice. The last two
// methods handle the attributes that are saved and restored.
KVTCtrlOverlaySetting::KVTCtrlOverlaySetting() : KVTViewController(kKind), m_pLiveview(KVTCtrlLiveview::GetInstance()) {
  m_pLiveview->RegisterOverlaySettingControl(this);
}

KVTCtrlOverlaySetting::~KVTCtrlOverlaySetting() { liveview_assist::Unregister(m_pLiveview->m_pOverlaySetting, this); }

// Calls the given live-view method first and this controller's own Update second, both directly,
// so the caller must have stored the new value before it comes here.
void KVTCtrlOverlaySetting::Announce(void (KVTCtrlLiveview::*notice)(), long event) {
  (m_pLiveview->*notice)();
  Update(event, nullptr);
}

void KVTCtrlOverlaySetting::SetOverlayImagePath(const char* path) {
  if (path == nullptr) return;
  // The bounded scan stops after kPathBytes, so a text without a terminator in that range gives
  // length == kPathBytes and is refused below.
  const std::size_t length = strnlen(path, kPathBytes);
  if (length >= kPathBytes) return;  // would not fit with its terminator: the old path stays
  std::memcpy(m_OverlayImagePath, path, length + 1);
  // Both buffers receive the same bytes with no conversion, terminator included, so they hold the
  // same path after a successful set.
  std::memcpy(m_wstrOverlayImagePath, path, length + 1);
  m_pLiveview->UpdateOverlayImagePath();
}

void KVTCtrlOverlaySetting::SetOverlayAlphaValue(int value) {
  if (value < kMinAlpha || value > kMaxAlpha) return;
  m_OverlayAlphaVal = value;
  Announce(&KVTCtrlLiveview::UpdateOverlayAlphaValue, KVT_EVENTTYPE_OVERLAY_ALPHA);
}

void KVTCtrlOverlaySetting::SetOverlayScaleValue(int value) {
  if (value < kMinScale || value > kMaxScale) return;
  m_OverlayScaleVal = value;
  Announce(&KVTCtrlLiveview::UpdateOverlayScaleValue, KVT_EVENTTYPE_OVERLAY_SCALE);
}

// Unlike alpha, scale and rotation, the two move values have no range check: zero, negative and
// large values are stored as given.
void KVTCtrlOverlaySetting::SetOverlayMoveVerticalValue(int value) {
  m_OverlayMoveVerticalVal = value;
  Announce(&KVTCtrlLiveview::UpdateOverlayMoveVerticalValue, KVT_EVENTTYPE_OVERLAY_MOVE_V);
}

void KVTCtrlOverlaySetting::SetOverlayMoveHorizontalValue(int value) {
  m_OverlayMoveHorizontalVal = value;
  Announce(&KVTCtrlLiveview::UpdateOverlayMoveHorizontalValue, KVT_EVENTTYPE_OVERLAY_MOVE_H);
}

void KVTCtrlOverlaySetting::SetOverlayRotateValue(int value) {
  if (value < kMinRotate || value > kMaxRotate) return;
  m_OverlayRotateVal = value;
  Announce(&KVTCtrlLiveview::UpdateOverlayRotateValue, KVT_EVENTTYPE_OVERLAY_ROTATE);
}

void KVTCtrlOverlaySetting::ShowOn() {
  m_OverlayImageOn = true;
  m_pLiveview->ShowOnOverlayImage();
}

void KVTCtrlOverlaySetting::ShowOff() {
  m_OverlayImageOn = false;
  m_pLiveview->ShowOffOverlayImage();
}

void KVTCtrlOverlaySetting::SetHandTool() {
  m_bHandToolOn = true;
  m_pLiveview->UpdateSetHandTool();
}

void KVTCtrlOverlaySetting::ResetHandTool() {
  m_bHandToolOn = false;
  m_pLiveview->UpdateResetHandTool();
}

void KVTCtrlOverlaySetting::MoveOverlayImage(int vertical, int horizontal) {
  m_OverlayMoveVerticalVal = vertical;
  m_OverlayMoveHorizontalVal = horizontal;
  // One notice covers both axes: it leads back to the registered overlay controller's Update with
  // a single move event, where the two separate setters would send one event per axis.
  m_pLiveview->UpdateOverlayImage();
}

void KVTCtrlOverlaySetting::Reset() {
  // Going through the setters sends the usual notice and event for each value. The defaults must
  // lie inside the setters' ranges, or they would be dropped like other bad input. The path, the
  // on flag and the hand tool stay as they are.
  SetOverlayAlphaValue(kDefaultAlpha);
  SetOverlayScaleValue(kDefaultScale);
  SetOverlayRotateValue(0);
  SetOverlayMoveVerticalValue(0);
  SetOverlayMoveHorizontalValue(0);
}

void KVTCtrlOverlaySetting::PropertyRegisterSetList() {
  KVTViewController::PropertyRegisterSetList();
  constexpr auto kFile = PropertyRegister::kLifetimeFile;
  // Attributes are registered by member address and size, so a member whose type changes needs its
  // kind changed here too. The hand-tool flag is not on the list.
  PropertyRegisterAdd(kPropCharText, "m_OverlayImagePath", m_OverlayImagePath, kPathBytes, kFile);
  PropertyRegisterAdd(kPropWideText, "m_wstrOverlayImagePath", m_wstrOverlayImagePath, kPathBytes, kFile);
  PropertyRegisterAdd(kPropInt32, "m_OverlayAlphaVal", &m_OverlayAlphaVal, sizeof m_OverlayAlphaVal, kFile);
  PropertyRegisterAdd(kPropInt32, "m_OverlayScaleVal", &m_OverlayScaleVal, sizeof m_OverlayScaleVal, kFile);
  PropertyRegisterAdd(kPropInt32, "m_OverlayMoveHorizontalVal", &m_OverlayMoveHorizontalVal,
                      sizeof m_OverlayMoveHorizontalVal, kFile);
  PropertyRegisterAdd(kPropInt32, "m_OverlayMoveVerticalVal", &m_OverlayMoveVerticalVal,
                      sizeof m_OverlayMoveVerticalVal, kFile);
  PropertyRegisterAdd(kPropInt32, "m_OverlayRotateVal", &m_OverlayRotateVal, sizeof m_OverlayRotateVal, kFile);
  PropertyRegisterAdd(kPropBool, "m_OverlayImageOn", &m_OverlayImageOn, sizeof m_OverlayImageOn, kFile);
}

void KVTCtrlOverlaySetting::PropertyRegisterRestore() {
  KVTViewController::PropertyRegisterRestore();
  // Runs after the base class's restore because it tests what the buffers hold by then. A path
  // present only in the first buffer is copied to the second; one already in the second is left
  // alone.
  if (m_OverlayImagePath[0] != '\0' && m_wstrOverlayImagePath[0] == '\0')
    std::memcpy(m_wstrOverlayImagePath, m_OverlayImagePath, kPathBytes);
}
