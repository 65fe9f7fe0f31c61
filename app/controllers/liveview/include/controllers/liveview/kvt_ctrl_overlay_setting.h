#pragma once
// The overlay controller: a still image laid over the live view with opacity, scale, rotation and
// offsets, and its hand tool. Setters store a checked value, tell the live-view controller (so the
// window redraws) and then raise the same event on this controller for its settings cell. Reads
// the JPEG inside a HEIF file so such files can be overlays.
#include <cstddef>
#include <memory>
#include <string>

#include "controllers/liveview/kvt_view_controller.h"

class KVTCtrlLiveview;

class KVTCtrlOverlaySetting : public KVTViewController {
 public:
  static constexpr KVTKind kKind = KVTKind_OverlaySetting;
  // Each path member holds at most this many bytes, the terminating zero included.
  static constexpr std::size_t kPathBytes = 10240;
  // Larger HEIF files are not read for an overlay.
  static constexpr unsigned long long kHeifFileLimit = 512ull << 20;
  static constexpr int kDefaultAlpha = 50, kMinAlpha = 0, kMaxAlpha = 100;
  static constexpr int kDefaultScale = 100, kMinScale = 25, kMaxScale = 400;
  static constexpr int kMinRotate = -180, kMaxRotate = 180;

  // Registers itself with the live-view controller.
  KVTCtrlOverlaySetting();
  ~KVTCtrlOverlaySetting() override;

  // Restores; a first path without a second fills the second.
  void PropertyRegisterRestore() override;
  void PropertyRegisterSetList() override;

  // A null path, or one of kPathBytes or more, is refused and the old one kept.
  void SetOverlayImagePath(const char* path);
  void SetOverlayAlphaValue(int value);
  void SetOverlayScaleValue(int value);
  void SetOverlayMoveVerticalValue(int value);
  void SetOverlayMoveHorizontalValue(int value);
  void SetOverlayRotateValue(int value);
  void ShowOn();
  void ShowOff();
  void SetHandTool();
  void ResetHandTool();
  void MoveOverlayImage(int vertical, int horizontal);
  // Opacity, scale, rotation, vertical and horizontal back to their defaults, each as its setter.
  void Reset();
  void Move() {}

  // True when the text from the last "." on is ".hif", ".heif" or ".heic" in any case.
  static bool IsHeifFile(std::string path);
  // The JPEG inside the HEIF file at path, or null: an unreadable file, one above kHeifFileLimit, one
  // without a JPEG, or a reported JPEG longer than the bytes read. *length gets its length.
  std::unique_ptr<unsigned char[]> GetHeifInJpegData(std::string path, unsigned long* length);

  const char* GetOverlayImagePath() const { return m_OverlayImagePath; }
  const char* GetOverlayImagePathCopy() const { return m_wstrOverlayImagePath; }
  bool IsOverlayImageOn() const { return m_OverlayImageOn; }
  int GetOverlayAlphaValue() const { return m_OverlayAlphaVal; }
  int GetOverlayScaleValue() const { return m_OverlayScaleVal; }
  int GetOverlayRotateValue() const { return m_OverlayRotateVal; }
  int GetOverlayMoveVerticalValue() const { return m_OverlayMoveVerticalVal; }
  int GetOverlayMoveHorizontalValue() const { return m_OverlayMoveHorizontalVal; }
  bool IsHandToolOn() const { return m_bHandToolOn; }

 private:
  // The live-view controller's notice, then the same event for this controller's cell.
  void Announce(void (KVTCtrlLiveview::*notice)(), long event);

  char m_OverlayImagePath[kPathBytes] = {};
  char m_wstrOverlayImagePath[kPathBytes] = {};
  bool m_OverlayImageOn = false;
  int m_OverlayAlphaVal = kDefaultAlpha;
  int m_OverlayScaleVal = kDefaultScale;
  int m_OverlayRotateVal = 0;
  int m_OverlayMoveVerticalVal = 0;
  int m_OverlayMoveHorizontalVal = 0;
  bool m_bHandToolOn = false;
  KVTCtrlLiveview* m_pLiveview;
};
