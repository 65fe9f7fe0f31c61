#pragma once
// The focus-limiter and lens-zoom position strips of the camera-operation column, which share one
// place above the shooting panel; the panel passes its events on to them on the calling thread.
// Until the real strips exist the column gets the recording stand-ins below.
#include <mutex>
#include <string>
#include <vector>

class FocusLimiterView {
 public:
  virtual ~FocusLimiterView() = default;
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

class LensZoomPosView {
 public:
  virtual ~LensZoomPosView() = default;
  virtual void update() = 0;
  virtual void hidePanel() = 0;
  virtual void forceShowPanel() = 0;
  virtual void temporaryShowPanel() = 0;
  // The panel stops being told of the strip's hide timer.
  virtual void resetDelegate() = 0;
};

// Keeps the names of the operations called, in order.
class StripCallRecord {
 public:
  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> g(m_);
    return calls_;
  }

 protected:
  void Record(std::string call) {
    std::lock_guard<std::mutex> g(m_);
    calls_.push_back(std::move(call));
  }

 private:
  mutable std::mutex m_;
  std::vector<std::string> calls_;
};

class FocusLimiterStandIn : public FocusLimiterView, public StripCallRecord {
 public:
  void update() override { Record("update"); }
  void hidePanel() override { Record("hidePanel"); }
  void changeShowPanel() override { Record("changeShowPanel"); }
  void forcedShowPanel() override { Record("forcedShowPanel"); }
  void temporaryShowPanel() override { Record("temporaryShowPanel"); }
  void forcedShowMarker(int marker) override { Record("forcedShowMarker " + std::to_string(marker)); }
  void temporaryShowMarker() override { Record("temporaryShowMarker"); }
  void setEnableSetting(bool enable) override { Record(enable ? "setEnableSetting 1" : "setEnableSetting 0"); }
  void updateBufferCapacity() override { Record("updateBufferCapacity"); }
};

class LensZoomPosStandIn : public LensZoomPosView, public StripCallRecord {
 public:
  void update() override { Record("update"); }
  void hidePanel() override { Record("hidePanel"); }
  void forceShowPanel() override { Record("forceShowPanel"); }
  void temporaryShowPanel() override { Record("temporaryShowPanel"); }
  void resetDelegate() override { Record("resetDelegate"); }
};
