#pragma once
// The live-view controller and the navigator as far as the other controllers use them: whether
// live view runs, stopping it with the displayed zoom back to 100 %, the started notice, and the
// navigator's enable flag.
#include <atomic>

#include "access/korvanelr_objects.h"
#include "controllers/kvt_base.h"

class KVTCtrlLiveview : public KVTController {
 public:
  // The process-wide live-view controller, created on first use.
  static KVTCtrlLiveview* GetInstance();

  // Asks the camera access bundle whether its live view runs; remembers the answer.
  bool isLiveviewRunning();
  // Stops live view on the application's side and returns the displayed zoom to 100 %; 0 on success.
  long StopLiveView(signed char endAFArea, signed char endCWB, signed char resetZoom, long timeoutMs,
                    RunningFunction function);
  long Update(long event, void* data) override;
  int GetZoomValue() const { return m_nZoom; }

 private:
  KVTCtrlLiveview();
  std::atomic<bool> m_bRunning{false};
  std::atomic<int> m_nZoom{100};
};

class KVTCtrlLiveviewNav {
 public:
  // The flag the title controller clears while it stops live view for camera priority.
  static std::atomic<signed char>& EnableFlag();
};
