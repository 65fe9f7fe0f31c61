#pragma once
// The focus-limiter and lens-zoom position strips of the camera-operation column, which share one
// place above the shooting panel; the panel passes its events on to them on the calling thread.
// The strips themselves are the live view's panels (FocusLimiterView, LensZoomPosView); the
// column makes them and hands them to the panel.

class FocusLimiterStrip {
 public:
  virtual ~FocusLimiterStrip() = default;
  virtual void update() = 0;
  virtual void hidePanel() = 0;
  virtual void changeShowPanel() = 0;
  virtual void forcedShowPanel() = 0;
  virtual void temporaryShowPanel() = 0;
  virtual void forcedShowMarker(int marker) = 0;
  virtual void temporaryShowMarker() = 0;
  virtual void setEnableSetting(bool enable) = 0;
  virtual void updateBufferCapacity() = 0;
};

class LensZoomPosStrip {
 public:
  virtual ~LensZoomPosStrip() = default;
  virtual void update() = 0;
  virtual void hidePanel() = 0;
  virtual void forceShowPanel() = 0;
  virtual void temporaryShowPanel() = 0;
  // The panel stops being told of the strip's hide timer.
  virtual void resetDelegate() = 0;
};

// Told by the lens-zoom strip, on the main thread, once its hide timer has hidden it.
class LensZoomPosViewDelegate {
 public:
  virtual ~LensZoomPosViewDelegate() = default;
  virtual void notifyFirePanelHideTimer(LensZoomPosStrip* sender) = 0;
};
