#pragma once
// The camera's crop frame (sports finder) or its transparent mask frame over the live image. It
// draws from the frame records the live view keeps (read off the main thread on property
// changes), never from the camera.
#include <functional>

#include "liveview/display_geometry_cache.h"
#include "liveview/live_layer.h"

namespace liveview {

class CropAreaFrameView : public LiveLayer {
 public:
  CropAreaFrameView(std::string identifier, const DisplayGeometryCache& geometry);

  void setMaskSetting(bool mask) { isMaskSetting_ = mask; }
  bool isMaskSetting() const { return isMaskSetting_; }

 protected:
  void draw(QPainter& painter) const override;

 private:
  const DisplayGeometryCache& geometry_;
  bool isMaskSetting_ = false;
};

}  // namespace liveview
