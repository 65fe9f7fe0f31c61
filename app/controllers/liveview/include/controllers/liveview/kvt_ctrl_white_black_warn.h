#pragma once
// The clipping-warning controller: whether the live-view window paints over- and under-exposed
// pixels (by the histogram code) into the picture it shows.
#include <atomic>

#include "controllers/liveview/kvt_view_controller.h"

class KVTCtrlLiveview;

class KVTCtrlWhiteBlackWarn : public KVTViewController {
 public:
  static constexpr KVTKind kKind = KVTKind_WhiteBlackWarn;

  // Registers itself with the live-view controller.
  KVTCtrlWhiteBlackWarn();
  ~KVTCtrlWhiteBlackWarn() override;

  void PropertyRegisterSetList() override;

  void ShowOnWhiteBlackWarn();
  void ShowOffWhiteBlackWarn();
  // Read by the live view on its frame queue while the settings switch it on the main thread.
  bool isWhiteBlackWarn() const { return m_isWhiteBlackWarn.load(); }

 private:
  std::atomic<bool> m_isWhiteBlackWarn{false};
  KVTCtrlLiveview* m_pLiveview;
};
