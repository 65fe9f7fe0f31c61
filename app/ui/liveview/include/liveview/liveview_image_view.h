#pragma once
// The image layer of the live view: the frame or captured image shown proportionally and centred,
// the green rectangle of a clicked focus area for one second, where the valid AF area lies, and
// the picker cursor's area.
#include <QImage>
#include <chrono>
#include <functional>
#include <optional>

#include "liveview/live_layer.h"

class KVTCtrlLiveview;

namespace liveview {

// What the image view tells the live view.
class LiveViewDelegate {
 public:
  virtual ~LiveViewDelegate() = default;
  virtual void pushLiveView() {}
  // The valid AF rectangle moved.
  virtual void notifyResizeLiveView() = 0;
};
class NSViewDidChangeFrameDelegate {
 public:
  virtual ~NSViewDidChangeFrameDelegate() = default;
  virtual void viewFrameDidChange() = 0;
};

class LiveviewImageView : public LiveLayer {
 public:
  static constexpr std::chrono::seconds kAFRectShown{1};

  explicit LiveviewImageView(KVTCtrlLiveview* controller);

  void setImage(QImage image);
  const QImage& image() const { return image_; }
  SizeD imageSize() const { return {double(image_.width()), double(image_.height())}; }

  double imageScale() const;
  RectD imageRectInImageView() const;
  RectD getImageRect() const { return imageRectInImageView(); }
  RectD getValidateAFRect() const;

  // The clicked focus area's rectangle, drawn until the first drawing a second later.
  void drawAFRect();
  void resetAFRect() { isDrawAFRect_ = false; }
  bool isDrawAFRect() const { return isDrawAFRect_; }

  void setAspectRatio(float x, float y);
  void showAFArea() { afAreaShown_ = true; }
  void dismissAFArea() { afAreaShown_ = false; }
  void showAFBorder();

  // The picker cursor: shown over the tracking area (the picture area, within the transparent
  // frame when there is one) while picking, unless it is disabled (movie mode).
  void changeCursorImage(bool on);
  bool isSpoitMode() const { return isSpoitMode_; }
  void setEnableSpoitMode(bool enable);
  bool isEnableSpoitMode() const { return isEnableSpoitMode_; }
  RectD getSpoitCursorRect() const;
  // The tracking area follows the cursor rectangle: at a picking start or end and a frame change.
  void setMouseTrackingArea() { trackingArea_ = getSpoitCursorRect(); }
  RectD trackingArea() const { return trackingArea_; }
  // The pointer crossed the tracking area's edge (point in the layer's bounds).
  void mouseEntered();
  void mouseExited();
  // Whether the picker cursor shows at a point of the layer's bounds.
  bool showsSpoitCursorAt(PointD p) const;

  // The valid AF area's share of the image rectangle per axis (NaN: none), and the transparent
  // frame within an image rectangle: both from the live view's cached geometry.
  void setValidAFShare(std::function<SizeD()> share) { validAFShare_ = std::move(share); }
  void setSpoitArea(std::function<std::optional<RectD>(RectD)> area) { spoitArea_ = std::move(area); }

  void setDelegate(LiveViewDelegate* delegate) { delegate_ = delegate; }
  void setChangeFrameDelegate(NSViewDidChangeFrameDelegate* delegate) { changeFrameDelegate_ = delegate; }
  // The frame changed: the frame delegate hears it.
  void frameDidChange();

  // The drawing of the focus rectangle at the time given; draw() calls it with port::clock().
  void drawLiveviewImage(QPainter& painter, std::chrono::steady_clock::time_point now) const;

 protected:
  void draw(QPainter& painter) const override;

 private:
  KVTCtrlLiveview* controller_;
  QImage image_;
  mutable RectD currentAFAreaRect_;
  mutable bool isDrawAFRect_ = false;
  std::chrono::steady_clock::time_point lastTime_{};
  bool isSpoitMode_ = false;
  bool isEnableSpoitMode_ = true;
  RectD trackingArea_;
  bool spoitCursorRect_ = false;  // the picker cursor's rectangle is in place
  bool afAreaShown_ = false;
  bool afBorder_ = false;
  double aspectX_ = 4, aspectY_ = 3;
  std::function<SizeD()> validAFShare_;
  std::function<std::optional<RectD>(RectD)> spoitArea_;
  LiveViewDelegate* delegate_ = nullptr;
  NSViewDidChangeFrameDelegate* changeFrameDelegate_ = nullptr;
};

}  // namespace liveview
