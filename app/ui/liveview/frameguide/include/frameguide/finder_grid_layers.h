#pragma once
// The layers of the frame-guide window's live picture: the frame itself, the bands that darken the
// view outside the camera's picture area, and the line preview of the guide being designed. The
// crop and mask outlines are the live view's own CropAreaFrameView.
#include <QColor>
#include <QImage>
#include <vector>

#include "frameguide/frame_guide_drawing.h"
#include "liveview/live_layer.h"

namespace frameguide {

// The frame shown proportionally and centred in the layer's bounds.
class FinderGridLiveImageView : public liveview::LiveLayer {
 public:
  FinderGridLiveImageView();
  void setImage(QImage image);
  const QImage& image() const { return image_; }
  double imageScale() const;
  liveview::RectD imageRectInImageView() const;
  liveview::RectD getImageRect() const { return imageRectInImageView(); }

 protected:
  void draw(QPainter& painter) const override;

 private:
  QImage image_;
};

// The background colour in bands around the picture area.
class FinderGridMaskView : public liveview::LiveLayer {
 public:
  using LiveLayer::LiveLayer;
  void setBands(std::vector<liveview::RectD> bands, QColor colour);
  const std::vector<liveview::RectD>& bands() const { return bands_; }

 protected:
  void draw(QPainter& painter) const override;

 private:
  std::vector<liveview::RectD> bands_;
  QColor colour_;
};

// Up to two horizontal and two vertical lines, one point wide, placed in percent of the grid
// rectangle. The layer's own opacity (the window's transmittance) dims them; their colour keeps
// its alpha.
class FinderGridPreview : public liveview::LiveLayer {
 public:
  using LiveLayer::LiveLayer;

  void SetGridRect(liveview::RectD rect) { state_.grid = rect; }
  liveview::RectD GetgridRect() const { return state_.grid; }
  void SetTransparentBrightframeOn(bool on) { state_.transparentBrightframe = on; }
  bool isTransparentBrightframeOn() const { return state_.transparentBrightframe; }
  void setIsShowHorizon(bool show) { state_.showHorizon = show; }
  void setIsShowVertical(bool show) { state_.showVertical = show; }
  bool isShowHorizon() const { return state_.showHorizon; }
  bool isShowVertical() const { return state_.showVertical; }
  void setHorizonLeftLine(float v) { state_.horizon.left = v; }
  void setHorizonRightLine(float v) { state_.horizon.right = v; }
  void setVerticalLeftLine(float v) { state_.vertical.left = v; }
  void setVerticalRightLine(float v) { state_.vertical.right = v; }
  const PreviewState& state() const { return state_; }
  void setLineColorRed(float v) { red_ = v; }
  void setLineColorGreen(float v) { green_ = v; }
  void setLineColorBlue(float v) { blue_ = v; }
  void setLineColorAlpha(float v) { alpha_ = v; }
  QColor lineColor() const { return QColor::fromRgbF(red_, green_, blue_, alpha_); }

 protected:
  void draw(QPainter& painter) const override;

 private:
  PreviewState state_;
  float red_ = 0, green_ = 0, blue_ = 1, alpha_ = 1;
};

}  // namespace frameguide
