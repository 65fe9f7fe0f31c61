#pragma once
// The hand tool's snapshot: the image view's drawing of the frame area, half transparent, which
// the live hand tool moves in whole steps until the camera's display point follows on release.
#include "liveview/picture_layer.h"

namespace liveview {

class HandToolImageLayer : public PictureLayer {
 public:
  HandToolImageLayer() : PictureLayer("hand-tool-image") {}
};

}  // namespace liveview
