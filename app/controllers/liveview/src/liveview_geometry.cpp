// Image geometry: the decoded image's aspect from the fixed table, the camera image's aspect and the
// live-view image size class for a window width.
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
// Decoded-image aspects, tried in this order.
constexpr float kOrgAspects[][2] = {{4, 3}, {3, 2}, {16, 9}, {1, 1}, {65, 24}, {5, 4}, {7, 6}};
constexpr double kAspectSlack = 3;
}  // namespace

void KVTCtrlLiveview::SetOrgAsspect(double width, double height) {
  for (const auto& aspect : kOrgAspects) {
    const double across = std::trunc(width / aspect[0]);
    const double down = std::trunc(height / aspect[1]);
    if (std::fabs(across - down) <= kAspectSlack) {
      m_fOrgAsspectX = aspect[0];
      m_fOrgAsspectY = aspect[1];
      return;
    }
  }
}

void KVTCtrlLiveview::SetAsspectRatio(float x, float y) {
  if (x == -1 || y == -1 || (x == m_fAsspectX && y == m_fAsspectY)) return;
  m_fAsspectX = x;
  m_fAsspectY = y;
  UpdateEvent(KVT_EVENTTYPE_AFAREA_ASPECT, nullptr);
  UpdateEvent(KVT_EVENTTYPE_GUIDELINE_ASPECT, nullptr);
}

int KVTCtrlLiveview::GetLiveViewSizecategory(unsigned long width, unsigned long) {
  return width <= 320 ? 3 : width <= 640 ? 2 : 1;
}

void KVTCtrlLiveview::SetLiveViewSize(unsigned long width, unsigned long height) {
  const long category = GetLiveViewSizecategory(width, height);
  if (category == m_lLiveViewSizeCategory) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  const long old = m_lLiveViewSizeCategory;
  m_lLiveViewSizeCategory = category;
  if (camera == nullptr || !camera->IsCameraConnect() || camera->IsLiveviewSeanlessSupport()) return;
  if (camera->SetLiveViewImageSize(category, nullptr) != 0) m_lLiveViewSizeCategory = old;
}
