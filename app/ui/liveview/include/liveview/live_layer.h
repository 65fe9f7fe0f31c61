#pragma once
// The live view's layer tree: every overlay over the live image is a layer painted into the one
// live-view widget, since a child widget cannot be turned about its centre or blended as a whole.
// A layer has a frame in its parent's bounds (origin bottom-left, y up), its own bounds size
// (unchanged by the rotation, stretched onto the frame's size when it differs), a rotation about
// the frame's centre, an alpha, a hidden flag and an identifier whose order among its siblings is
// the stacking order, back to front.
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "liveview/pane_layout.h"

class QPainter;

namespace liveview {

class LiveLayer {
 public:
  explicit LiveLayer(std::string identifier);
  virtual ~LiveLayer();
  LiveLayer(const LiveLayer&) = delete;
  LiveLayer& operator=(const LiveLayer&) = delete;

  const std::string& identifier() const { return identifier_; }
  // The frame in the parent's bounds; setting it sets the bounds size too (as an unturned view's).
  void setFrame(RectD frame);
  RectD frame() const { return frame_; }
  void setFrameOrigin(PointD origin);
  // The layer's own extent, in which it draws; drawn stretched onto the frame.
  void setBoundsSize(SizeD size);
  SizeD boundsSize() const { return bounds_; }
  // Degrees, counter-clockwise as the window's geometry counts them (-90 turns the picture right).
  void setFrameCenterRotation(double degrees);
  double frameCenterRotation() const { return rotation_; }
  void setAlphaValue(double alpha);
  double alphaValue() const { return alpha_; }
  void setHidden(bool hidden);
  bool isHidden() const { return hidden_; }
  void setClipsToBounds(bool clips) { clips_ = clips; }

  // Takes a sublayer; siblings stay in ascending identifier order.
  LiveLayer* addSublayer(std::unique_ptr<LiveLayer> layer);
  const std::vector<std::unique_ptr<LiveLayer>>& sublayers() const { return sublayers_; }
  LiveLayer* superlayer() const { return parent_; }

  // Asks the widget to repaint; the root's request goes to the hook the widget installs.
  void setNeedsDisplay();
  void setDisplayHook(std::function<void()> hook) { displayHook_ = std::move(hook); }

  // Paints this layer and its sublayers; the painter is in the parent's Qt coordinates, whose
  // height is parentHeight.
  void render(QPainter& painter, double parentHeight) const;

  // A rectangle of the layer's own bounds (bottom-left) in Qt's top-left coordinates of the layer.
  QRectF ToQt(const RectD& r) const;
  QPointF ToQt(PointD p) const;

 protected:
  // Draws in the layer's own Qt coordinates (origin top-left of its bounds).
  virtual void draw(QPainter& painter) const;

 private:
  std::string identifier_;
  RectD frame_;
  SizeD bounds_;
  double rotation_ = 0;
  double alpha_ = 1;
  bool hidden_ = false;
  bool clips_ = false;
  LiveLayer* parent_ = nullptr;
  std::vector<std::unique_ptr<LiveLayer>> sublayers_;
  std::function<void()> displayHook_;
};

// The stacking order of two siblings by identifier: 1 when a orders after b, -1 before, 0 equal.
long compareViewDepth(const LiveLayer& a, const LiveLayer& b);

}  // namespace liveview
