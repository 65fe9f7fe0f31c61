#pragma once
// The compact camera-status window: a small rounded window naming the connected camera, with its
// exposure values, the exposure compensation in whole stops and thirds, the shooting buffer's fill
// and, for 2.5 s (on port::clock) after each saved shot, the shot's thumbnail. It listens to the
// camera object on its own, is dragged by its body, hidden or closed by its own buttons, and keeps
// its place on screen between runs under a layout key of its own.
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <atomic>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controllers/win_layout.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"
#include "shell/tenvora_custom_view.h"
#include "tether/image_file_info.h"

class CButton;
class QLabel;
class QProgressBar;
class Tenvora_CameraStatus;

class Tenvora_CameraStatusDeleagte {
 public:
  virtual ~Tenvora_CameraStatusDeleagte() = default;
  // The exit button was pressed: the window is to be closed and its controller released (later: the
  // call comes from inside the controller).
  virtual void closeTVCameraStatus(Tenvora_CameraStatus* controller) = 0;
};

// The values the status update shows, read from the camera object's cache.
struct CameraStatusValues {
  std::optional<long> shutterSpeed, aperture, sensitivity, exposureBias, wbMode, wbColorTemp;
  bool capInfoSupport = false;
};

class Tenvora_CameraStatus {
 public:
  static constexpr std::int64_t kThumbnailMs = 2500;
  // The main window keeps its frame under 99999: this window's place has a key of its own.
  static constexpr int kLayoutKey = 99998;
  static constexpr int kWidth = 300, kHeight = 168;
  static constexpr int kBufferBarHeight = 3;
  // The first place's distance from the main screen's visible top-left corner.
  static constexpr int kFirstMargin = 40;
  // An image larger than this is not decoded for a thumbnail.
  static constexpr std::uint64_t kMaxThumbnailSourceBytes = 128ull << 20;
  // At most this many colour-temperature rows are taken from the camera's list.
  static constexpr std::size_t kMaxColourTemperatures = 1024;
  static constexpr long kCompensationUnknown = 0x7FFFFFFF;
  static constexpr long kApertureAuto = 0xFFFF;
  static constexpr std::int64_t kWBColourTemperature = 0x8007;

  // The controller as made by the status menu: the window built, its white-balance table without a
  // camera. The camera seam outlives the controller and the work it starts on other queues.
  explicit Tenvora_CameraStatus(ShellCamera* camera, ScreenSpace screens = ScreenSpace());
  ~Tenvora_CameraStatus();
  Tenvora_CameraStatus(const Tenvora_CameraStatus&) = delete;
  Tenvora_CameraStatus& operator=(const Tenvora_CameraStatus&) = delete;

  void setTVdelegate(Tenvora_CameraStatusDeleagte* delegate) { delegate_ = delegate; }
  QWidget* window() const { return window_.get(); }
  // The first call loads the window (place, callback, connection) and shows it; later ones show it.
  void showWindow();

  static long TVCameraStatusCallback(char** handle, long event, void* user);

  void connectCamera();
  void disconnectCamera();
  void clearCameraStatus();
  void updateCameraStatus();
  void updateBufferStatus();
  void imageCaptured();
  void clearThumbnailImage();

  void onHide();
  void onExit();
  // Pointer places in window coordinates (bottom-left).
  void mouseDown(QPointF locationInWindow);
  void mouseDragged(QPointF locationInWindow);
  void loadWindowPosition();
  void saveWindowPosition();

  // The image of the first row with the value; null when no row has it.
  QPixmap getWBImage(std::int64_t value) const;
  // iconType: the camera object's white-balance icon type, none while no camera object is known.
  void initWBModeDictionary(std::optional<long> iconType);
  void initWBImage();
  const std::vector<ImageFileInfo>& aryWBFile() const { return aryWBFile_; }

  QLabel* txtModelName() const { return txtModelName_; }
  QLabel* txtSS() const { return txtSS_; }
  QLabel* txtF() const { return txtF_; }
  QLabel* txtISO() const { return txtISO_; }
  QLabel* imgWB() const { return imgWB_; }
  QLabel* imgSign() const { return imgSign_; }
  QLabel* txtCompValI() const { return txtCompValI_; }
  QLabel* txtCompValN() const { return txtCompValN_; }
  QLabel* txtCompValSlash() const { return txtCompValSlash_; }
  QLabel* txtCompValD() const { return txtCompValD_; }
  QLabel* txtCompValN0() const { return txtCompValN0_; }
  QLabel* txtCompValSlash0() const { return txtCompValSlash0_; }
  QLabel* txtCompValD0() const { return txtCompValD0_; }
  CButton* btnHide() const { return btnHide_; }
  CButton* btnExit() const { return btnExit_; }
  QProgressBar* progressBufferStatus() const { return progressBufferStatus_; }
  QLabel* imgCaptured() const { return imgCaptured_; }
  Tenvora_CustomView* customView() const { return customView_; }
  // The file name of the white-balance icon shown now.
  const QString& wbIconName() const { return wbIconName_; }
  // The sign picture chosen last: 0 none, 1 minus, 2 zero, 3 plus.
  int signPicture() const { return signPicture_; }
  KVTWinPane* stdControlPanel() const { return stdControlPanel_; }

 private:
  void awakeFromNib();
  void windowDidLoad();
  void ShowStatus(const CameraStatusValues& values);
  void ShowCompensation(std::optional<long> value);
  void SetSignPicture(int picture);
  void ShowWBImage(const CameraStatusValues& values);
  void PostToMain(std::function<void()> work);
  static void PostIfAlive(const std::weak_ptr<bool>& alive, std::function<void()> work);
  static QImage DecodeThumbnail(const unsigned char* bytes, std::uint64_t length, QSize box);

  ShellCamera* kvCamera_;
  ScreenSpace screens_;
  Tenvora_CameraStatusDeleagte* delegate_ = nullptr;
  std::unique_ptr<QWidget> window_;
  Tenvora_CustomView* customView_ = nullptr;
  QLabel* txtModelName_ = nullptr;
  QLabel *txtSS_ = nullptr, *txtF_ = nullptr, *txtISO_ = nullptr;
  QLabel *imgWB_ = nullptr, *imgSign_ = nullptr;
  QLabel *txtCompValI_ = nullptr, *txtCompValN_ = nullptr, *txtCompValSlash_ = nullptr, *txtCompValD_ = nullptr;
  QLabel *txtCompValN0_ = nullptr, *txtCompValSlash0_ = nullptr, *txtCompValD0_ = nullptr;
  QLabel *imgSS_ = nullptr, *imgF_ = nullptr, *imgISO_ = nullptr, *imgCOMP_ = nullptr, *imgWB_Title_ = nullptr;
  CButton *btnHide_ = nullptr, *btnExit_ = nullptr;
  QProgressBar* progressBufferStatus_ = nullptr;
  QLabel* imgCaptured_ = nullptr;
  std::vector<ImageFileInfo> aryWBFile_;
  std::map<QString, QPixmap> dicImageWB_;
  QString wbIconName_;
  int signPicture_ = 0;
  QPointF initialLocation_;
  KVTWinPane* stdControlPanel_ = nullptr;
  bool loaded_ = false;
  bool registered_ = false;
  // port::now_ms() of the last image event; written on the camera's thread.
  std::atomic<long long> lastDate_{0};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
