// The zoom slider's positions and the rotation of the shown picture.
#include <memory>

#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
constexpr int kFixedSlider[] = {100, 160, 250, 400, 600, 1000};
constexpr long kFixedSliderCount = 6;

// The shown rotation of setting s with captured-image orientation o.
constexpr int kRotation[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}};

bool IsQuarterTurns(long turns) { return turns >= 0 && turns <= 3; }

// The camera's "Zoom" list while a camera is connected; empty otherwise.
std::vector<long> CameraZoomList() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || !camera->IsCameraConnect()) return {};
  long error = 0;
  std::unique_ptr<DeviceCapInfo> caps(camera->GetCameraCapsInfo("Zoom", &error, 0, 0));
  // The record is owned by this function and freed on return, so its values are copied out first.
  return caps != nullptr ? caps->m_vecValue : std::vector<long>{};
}
}  // namespace

long KVTCtrlLiveview::GetSliderIndexNum() {
  const auto list = CameraZoomList();
  return list.empty() ? kFixedSliderCount : static_cast<long>(list.size());
}

int KVTCtrlLiveview::GetSliderIndexZoom(int index) {
  const auto list = CameraZoomList();
  if (!list.empty()) {
    return index >= 1 && static_cast<std::size_t>(index) <= list.size() ? static_cast<int>(list[index - 1]) : 100;
  }
  // Position 1 is left to the fallback, which is the same 100 the table starts with.
  return index >= 2 && index <= kFixedSliderCount ? kFixedSlider[index - 1] : 100;
}

int KVTCtrlLiveview::GetZoomSliderIndex() {
  const int zoom = m_nZoomValue.load();
  const auto list = CameraZoomList();
  // The camera's list is searched first and the fixed table after it: 250 missing from the list is
  // entry 2 below and gives position 3. A zoom found in neither gives 1.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == zoom) return static_cast<int>(i + 1);
  for (int i = 1; i < kFixedSliderCount; ++i)
    if (kFixedSlider[i] == zoom) return i + 1;
  return 1;
}

void KVTCtrlLiveview::SetRotateStat(int setting, bool combine) {
  if (!IsQuarterTurns(setting)) return;  // refused: the table covers quarter turns only
  const int orientation = m_nPostImageOrientation.load();
  // Kept apart from the shown rotation, so Rotate steps on from the setting alone and the
  // orientation is not added twice.
  m_nRotateSetting = setting;
  // Setting 3 with orientation 2 shows 1, since the turns add up modulo 4. An orientation outside
  // 0 to 3 counts as 0.
  m_nRotateStat = combine ? kRotation[setting][IsQuarterTurns(orientation) ? orientation : 0] : setting;
}

void KVTCtrlLiveview::Rotate(bool plain) {
  if (IsQuarterTurns(m_nRotateSetting)) SetRotateStat((m_nRotateSetting + 1) % 4, !plain);
  // Both listeners are told even if the setting was out of range and nothing turned.
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE, nullptr);
  if (KVTBase* nav = m_pLiveviewNav.load()) nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE, nullptr);
}
