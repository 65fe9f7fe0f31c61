#pragma once
// What the live view asks of the controllers registered with the live-view controller (the
// histogram, the clipping warning, the guidelines, the overlay picture) and of its held captured
// image, in one place for the frame road and the preview build.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "liveview/live_picture.h"

namespace liveview_links {

inline bool WarningOn(KVTCtrlLiveview& c) {
  bool on = false;
  c.m_pWhiteBlackWarn.Call([&](KVTBase& b) {
    if (auto* warn = dynamic_cast<KVTCtrlWhiteBlackWarn*>(&b)) on = warn->isWhiteBlackWarn();
  });
  return on;
}

// Calls fn with the registered histogram controller, when one is there.
template <typename Fn>
void WithHistogram(KVTCtrlLiveview& c, Fn&& fn) {
  c.m_pHistogram.Call([&](KVTBase& b) {
    if (auto* histogram = dynamic_cast<KVTCtrlHistogram*>(&b)) fn(*histogram);
  });
}

inline bool HistogramShown(KVTCtrlLiveview& c) {
  bool shown = false;
  WithHistogram(c, [&](KVTCtrlHistogram& h) { shown = h.isShowCtrl() != 0; });
  return shown;
}

inline bool GuidelineOn(KVTCtrlLiveview& c) {
  bool on = false;
  c.m_pGuideline.Call([&](KVTBase& b) {
    if (auto* g = dynamic_cast<KVTCtrlGuideline*>(&b)) on = g->IsGuidelineOn();
  });
  return on;
}

inline bool OverlayImageOn(KVTCtrlLiveview& c) {
  bool on = false;
  c.m_pOverlaySetting.Call([&](KVTBase& b) {
    if (auto* overlay = dynamic_cast<KVTCtrlOverlaySetting*>(&b)) on = overlay->IsOverlayImageOn();
  });
  return on;
}

// A copy of the held captured image's bytes, its length bounded by the copy and the decoder's
// limit; empty when there is none.
inline std::vector<std::uint8_t> CopyPostImage(KVTCtrlLiveview& c) {
  long length = 0;
  unsigned char* data = c.GetPostImageData(&length, 1);
  std::vector<std::uint8_t> bytes;
  if (data == nullptr) return bytes;
  const long size = std::clamp(c.GetPostImageSize(), 0L, std::min(length, long(liveview::kMaxJpegBytes)));
  bytes.assign(data, data + size);
  c.ReleasePostImageData(data);
  return bytes;
}

}  // namespace liveview_links
