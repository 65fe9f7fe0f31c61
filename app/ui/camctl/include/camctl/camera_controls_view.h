#pragma once
// The shooting panel at the bottom of the camera-operation column: exposure mode, shutter speed,
// aperture and ISO with the exposure-compensation slider; white balance, its shift button and the
// custom white-balance picker; focus mode, manual-focus steps, AF and three preset positions; power
// zoom; the AE, AF and white-balance locks and the release button. Bound to the process-wide camera
// controller, whose events arrive as update(); camera calls run on global queues, every control
// changes on the main queue, and the shooting flags are written on the main thread only.
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camctl/c_center_back_slider.h"
#include "camctl/camera_lock_table.h"
#include "camera/device_key_map.h"
#include "camctl/camera_panel_strips.h"
#include "camctl/wb_color_temp_list_view.h"
#include "camctl/white_balance_shift_window_controller.h"
#include "port/appkit/button.h"
#include "port/appkit/pop_up_button.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/ns_base_view.h"
#include "shell/window_notice.h"

class CHoverButton;
class CPopUpButton;
class CPopUpImageButton;
class KVTCtrlCamera;
class QLabel;

class CameraControlsView : public NSBaseView,
                           public port::appkit::MenuDelegate,
                           public WhiteBalanceShiftWindowDelegate,
                           public WBColorTempListViewDelegate,
                           public LensZoomPosViewDelegate,
                           public CLongPressButtonDelegate,
                           public DraggableControlDelegate {
 public:
  // The three size classes of the column and the base frames that hold the four panels.
  enum SizeClass { kWide = 0, kMiddle = 1, kNarrow = 2 };
  static constexpr int kBaseWidth[3] = {816, 395, 293};
  static constexpr int kBaseHeight[3] = {65, 130, 195};

  // Release-button picture sets (normal, pointer over, pressed, disabled).
  struct ImageSet {
    const char* normal;
    const char* enter;
    const char* down;
    const char* disable;
  };
  static const ImageSet kReady, kRunning, kCancelable, kBulbReady, kBulbRunning, kSequenceReady, kSequenceRunning;
  // The pictures a started shot shows until the camera reports it.
  static const ImageSet kSequenceStarting, kBulbStarting, kBurstStarting;

  // The camera's shooting state as the release button needs it; read off the main thread (some of
  // it asks the camera).
  struct ReleaseState {
    bool sequenceRegistered = false, sequenceShooting = false;
    bool bulb = false, burstDrive = false, bulbOrBurstShooting = false;
    bool cancelSupport = false, normalShooting = false, standby = true;
    bool exposureDrive = false, driveUnread = true, movie = false;
  };
  static ReleaseState ReadReleaseState(KVTCtrlCamera& ctrl);

  // Made with MakeView<CameraControlsView>(parent); binds the camera controller with one reference.
  explicit CameraControlsView(Key key, QWidget* parent = nullptr);
  ~CameraControlsView() override;

  // ---- construction, layout, shortcuts, shooting and exposure ----
  void initializeController();
  void initializePopUpBUtton(CPopUpButton* popUp);
  static void setTitleColor(CPopUpButton* popUp);
  // Places the four panels for the size class in the base view (the column's layout items).
  void setShootControlPane(SizeClass sizeClass);
  void resetDelegate();
  // The keys the panel's own queries read from the polled condition (the function locks and the
  // hard switch), beside its controller's: the column adds them to the polling set.
  static void GetReferenceCameraPropKeys(DeviceKeyMap* keys);
  void notifyFirePanelHideTimer(LensZoomPosStrip* sender) override;
  static long CameraControlsViewCallback(int function, void* panel);
  void onShoot(QWidget* sender);
  void didChangeExposure(QWidget* sender);

  // ---- events and the settings display ----
  void update(long event) override;
  // The refreshes read the camera on a global queue; asked for before the latest enable or disable
  // notice, their results leave the controls' enabling to that notice.
  void updateCameraSettingsDisplay(bool full) { updateCameraSettingsDisplay(full, enableGeneration_.load()); }
  void updateCameraSettings(bool full);
  void updateBufferCapacity() { updateBufferCapacity(enableGeneration_.load()); }
  void setEnableForUpdateBufferCapacity(bool enable);
  static void setCurrentPopupMenu(port::appkit::PopUpButton* popUp, const QString& title);
  static void setCurrentPopupMenuForAEMode(port::appkit::PopUpButton* popUp, const QString& title);
  void setCurrentPopupMenuForModeAndAEMode(port::appkit::PopUpButton* popUp, long mode, long aeMode);
  void setCurrentPopupMenuForWB(port::appkit::PopUpButton* popUp, long mode, const QString& title);

  // ---- enabling, locks and command status ----
  bool IsAllLock(bool enable);
  static bool IsCategoryLock(int index);
  void setControlEnable(bool enable);
  void setControlEnableByCommandStatus(long aeMode);
  void setFocusButtonsEnable(bool enable);
  void setShowSetting(bool enable);
  void setHideSetting();

  // ---- value pop-ups, menus and sliders ----
  void setCameraValueInfosToPopUpButtonShutterSpeed(port::appkit::PopUpButton* popUp,
                                                    const std::vector<std::string>& names,
                                                    const std::vector<long>& values, const std::string& current,
                                                    long currentValue, port::appkit::MenuDelegate* delegate);
  void setCameraValueInfosToPopUpButtonShutterSpeedForUpdate(port::appkit::PopUpButton* popUp,
                                                             const std::vector<std::string>& names,
                                                             const std::vector<long>& values,
                                                             const std::string& current, long currentValue,
                                                             port::appkit::MenuDelegate* delegate);
  static void updateMenu(port::appkit::PopUpButton* popUp, const std::vector<std::string>& names,
                         const std::vector<long>& values, long curVal);
  void updateMenuForFocusMode(port::appkit::PopUpButton* popUp, const std::vector<std::string>& names,
                              const std::vector<long>& values, long curVal);
  void MenuWillOpen(QMenu* menu) override;
  void MenuDidClose(QMenu* menu) override;
  void setCameraInfoToExposure();
  void matchExposureSliderCoodinate(bool drisk);
  void setCameraInfoToCWBSize();

  // ---- release button, lens-zoom speed and hard-switch confirmation ----
  void setReleaseBtnEnabled(bool enabled);
  // A release that took no picture (refused, or the camera gone mid-way) is told on the window.
  void tellReleaseNotTaken();
  // Reads the shooting state on a global queue, then redraws on main.
  void changeReleseBtnImage();
  // The redraw itself, on main, from a state read elsewhere.
  void applyReleseBtnImage(const ReleaseState& state);
  // completion(true): the user agreed to hand the setting to the computer; false: no confirmation
  // was needed or possible, or the "EXPOSURE" question was declined. Declining the others calls
  // nothing. The completion runs on a global queue (or, for a declined "EXPOSURE", on main).
  void ConfirmHardSwitch(const std::string& key, std::function<void(bool)> completion);
  // Whether the camera's hard switch holds the setting of key ("HardSwitch" 1, the switch API, and
  // the model lists key among its switches), read on a worker; onMain gets it on main unless the
  // panel went.
  void AskHeldByHardSwitch(const std::string& key, std::function<void(bool held)> onMain);
  static void setButtonTitleAtState(QPushButton* button, long state);
  // The power zoom while a speed button is held (wide or tele), or at the speed lever's position
  // while it is dragged; the camera calls run on the panel's zoom queue, in the order asked.
  void notifyLongPressBegan(CLongPressButton* button) override;
  void notifyLongPressEnded(CLongPressButton* button) override;
  bool checkLongPressing(CLongPressButton* button) override;
  void notifyMouseDragging(CCenterBackSlider* slider) override;
  void notifyMouseUp(CCenterBackSlider* slider) override;

  // ---- white-balance menu and its colour-temperature list ----
  // The refresh's filler: the modes, and the temperatures in a submenu appended once read.
  void setCameraInfosToPopUpButtonWhiteBalance(port::appkit::PopUpButton* popUp, const std::vector<std::string>& names,
                                               const std::vector<long>& values, const std::string& current,
                                               bool isPopUpOpen);
  // A temperature chosen from the filler's submenu.
  void SetSubMenuColorTempSetting(QAction* item);
  // A click on the pop-up: the menu is filled from the camera first, then shown whole.
  void openWhiteBalanceMenu();
  // Rebuilds the menu with the hover-preview list (nothing while the menu built for opening shows).
  void updateMenuForWB(long value, const QString& title);
  void SetWBColorTempValue(const WBColorTempValueInfo& info, bool hover) override;
  bool canHoverWBColorTempValue() override;
  // The colour-temperature submenu closed: previews are undone unless one was chosen.
  void DidCloseWBColorTempMenu();
  WBColorTempListView* colorTempListView() const { return wbColorTempListView.data(); }

  // ---- exposure-mode pop-up ----
  // What the exposure-mode menu is built from, read off the main thread.
  struct AEModeMenuSource {
    bool dial = false;                // the camera has a shooting-mode dial
    bool seamlessFromCamera = false;  // release-seamless shooting with capability lists from the camera
    bool computerPriority = false;
    std::vector<std::string> aeNames, modeNames, allAENames;
    std::vector<long> aeValues, modeValues, allAEValues;
    long aeMode = 0, mode = 1;
    std::string aeText, modeText;  // read when a list is empty
  };
  // Reads the lists on a global queue, then builds the menu on main.
  void updateAEModeMenu(bool flag);
  void applyAEModeMenu(const AEModeMenuSource& source);
  // Draws the pop-up's picture for the exposure mode and the dial's shooting mode (1: none).
  void updateBtnAEMode(long aeMode, long mode);
  // The picture's name ("M_MODE_C3 over M_MODE_A3"; empty for none), for tests and screenshots.
  const QString& aeModePictureName() const { return aeModePictureName_; }

  // ---- value changes and camera operations (main thread; camera calls on global queues) ----
  // A chosen exposure-mode item: on a dial model its tag combines shooting and exposure mode.
  void didChangeAEValue(QAction* item);
  void didChangeSSValue(CPopUpButton* sender);
  void didChangeApertureValue(CPopUpButton* sender);
  void didChangeISOValue(CPopUpButton* sender);
  void didChangeWBValue(CPopUpButton* sender);
  // Also shows the preset buttons for manual focus only.
  void didChangeFocusModeValue(CPopUpButton* sender);
  static void setCurrentItem(QWidget* control);
  void disPushBtnCWB(CToggleButton* sender);
  void endCWB();
  void didChangeCWBSlider(port::appkit::Slider* sender);
  // A manual-focus step (signed: small 1 to large 3, positive towards the near end) or, with
  // step 0, autofocus; the shortcut-busy flag is cleared once the camera call returned.
  void focusOperation(int step);
  void lensZoomStep(int level);
  void setPresetFocusButtonsVisible(bool visible);
  void disPushBtnFS(int slot);
  // The context menu over the slot's menu button with the one item that stores the position.
  void didPushPopUpBtnFS(int slot);
  void didPresetPS(int slot);
  QMenu* presetFocusMenu() const { return presetMenu_.get(); }
  void didPushLockButton(CToggleButton* sender);
  // Opens the white-balance shift window over the panel's window, modal until it closes; refused
  // where the camera's shift grid is smaller than the full one.
  void didPushWBTune();
  void closeWBShiftWindow() override;
  void changeAFOperationPanel(bool lensZoom);

  // ---- strips of the column that share the panel's place ----
  void setFocusLimiterView(std::shared_ptr<FocusLimiterStrip> view) { focusLimiterView = std::move(view); }
  void setLensZoomPosView(std::shared_ptr<LensZoomPosStrip> view) { lensZoomPosView = std::move(view); }

  // Outlets.
  QWidget* cameraControlBaseView = nullptr;
  QWidget* shutterSpeedView = nullptr;
  QWidget* whiteBalanceView = nullptr;
  QWidget* buttonAFView = nullptr;
  QWidget* lockAndShootView = nullptr;
  QWidget* exposureView = nullptr;
  QWidget* focusOpetationView = nullptr;
  QWidget* lensZoomOpetationView = nullptr;
  QWidget* lensZoomSpeedOpetationView = nullptr;
  QWidget* shutterMessageBaseView = nullptr;
  QLabel* shutterMessagelabel = nullptr;
  CPopUpImageButton* popBtnAEMode = nullptr;
  CPopUpButton* popBtnShutterSpeed = nullptr;
  CPopUpButton* popBtnAperture = nullptr;
  CPopUpButton* popBtnISO = nullptr;
  CPopUpButton* popBtnWhitebalance = nullptr;
  CPopUpButton* popBtnFocusMode = nullptr;
  QLabel* exposureSliderBackImg = nullptr;
  port::appkit::Slider* exposureSlider = nullptr;
  QLabel* exposureValue = nullptr;  // the compensation the camera holds, in words
  port::appkit::Slider* cwbSlider = nullptr;
  CHoverButton* btnWhiteBalanceTune = nullptr;
  CToggleButton* btnCWB = nullptr;
  CButton* btnMFMoveLeft3 = nullptr;
  CButton* btnMFMoveLeft2 = nullptr;
  CButton* btnMFMoveLeft1 = nullptr;
  CButton* btnMFMoveRight1 = nullptr;
  CButton* btnMFMoveRight2 = nullptr;
  CButton* btnMFMoveRight3 = nullptr;
  CButton* btnAF = nullptr;
  CButton* btnFS1 = nullptr;
  CButton* btnFS2 = nullptr;
  CButton* btnFS3 = nullptr;
  CButton* popBtnFS1 = nullptr;
  CButton* popBtnFS2 = nullptr;
  CButton* popBtnFS3 = nullptr;
  CButton* btnLensZoomMoveWide2 = nullptr;
  CButton* btnLensZoomMoveWide1 = nullptr;
  CButton* btnLensZoomMoveTele1 = nullptr;
  CButton* btnLensZoomMoveTele2 = nullptr;
  CLongPressButton* btnLensZoomSpeedWide = nullptr;
  CLongPressButton* btnLensZoomSpeedTele = nullptr;
  CCenterBackSlider* sliderLensZoomSpeed = nullptr;
  CToggleButton* btnAEL = nullptr;
  CToggleButton* btnAFL = nullptr;
  CToggleButton* btnWBL = nullptr;
  CButton* btnRelease = nullptr;
  CToggleButton* btnLensZoomToggle = nullptr;

  // State; every flag is written on the main thread.
  bool isCtrlEnable = false;
  bool isShooting = false;
  bool isStoping = false;
  bool isCanceling = false;
  bool isWBHoverShow = false;
  bool isWBColorTempShow = false;
  long WBHoverValue = -1;             // the last temperature previewed; -1 none
  long WBCurrentValue = -1;           // the mode committed while the menu is open; -1 none
  long WBColorTempCurrentValue = -1;  // the temperature committed while the menu is open; -1 none
  // Owned by its menu item; replaced on each rebuild.
  QPointer<WBColorTempListView> wbColorTempListView;
  long prevExposureValue = 0;
  std::unique_ptr<WhiteBalanceShiftWindowController> wbShiftWindow;
  std::shared_ptr<FocusLimiterStrip> focusLimiterView;
  std::shared_ptr<LensZoomPosStrip> lensZoomPosView;

  KVTCtrlCamera* camera() const;
  // Runs work on a global queue; the panel's destruction waits for work under way (the camera
  // object may go right after the panel).
  void RunInBackground(std::function<void()> work);
  // The release button's current set (for tests and the screenshots).
  const ImageSet* releaseImageSet() const { return releaseSet_; }

  // The panel's reads and writes on global queues not yet finished (their results are posted first).
  int workInFlight() const { return inFlight_->load(); }

 private:
  void initialize();
  void Build();
  void BuildExposurePanel();
  void BuildWhiteBalancePanel();
  void BuildFocusPanel();
  void BuildLockAndShootPanel();
  void setReleaseImages(const ImageSet& set);
  void shoot(bool fromShortcut);
  // Hands work for this view to the main queue; dropped once the view is gone.
  using ViewPoster = std::function<void(std::function<void(CameraControlsView&)>)>;
  ViewPoster Poster();
  // Runs work on a global queue with the controller held.
  void Background(std::function<void(KVTCtrlCamera& ctrl, const ViewPoster& post)> work);
  void applyEnableByCommandStatus(long aeMode, bool shared, bool cs[4]);
  // A power-zoom call on the panel's zoom queue: one at a time, in order, so that a stop asked
  // after a start reaches the camera after it (a short press would leave the lens zooming).
  void LensZoomInBackground(std::function<void(KVTCtrlCamera& ctrl)> work);
  std::shared_ptr<port::dispatch::Queue> lensZoomQueue_;
  // Opens the white-balance shift window and runs it modally.
  void openWBShiftWindow();
  bool wbShiftCheckRunning_ = false;
  void refreshMenu(CPopUpButton* popUp, int itemCount);
  void applyMenuForWB(long value, const QString& title, const std::vector<std::string>& names,
                      const std::vector<long>& values, const std::vector<std::string>& tempNames,
                      const std::vector<long>& tempValues);
  void releaseColorTempListView();
  // Sends the committed mode or temperature back after previews; retitle: the submenu's own close.
  void undoWBPreview(bool retitle);
  void wbMenuWillOpen();
  void wbMenuDidClose();
  void aeModeMenuWillOpen();
  void aeModeMenuDidClose();
  void didPickWBItem(QAction* item);
  std::vector<CPopUpButton*> valuePopUps() const;

  void connectValueActions();
  std::unique_ptr<QMenu> presetMenu_;
  QString aeModePictureName_;
  // Each white-balance fill; a part read off the main thread for an older fill is dropped.
  std::uint64_t wbFillGeneration_ = 0;
  // Set while the menu that openWhiteBalanceMenu filled (or kept) is being shown.
  enum class WBOpening { kNone, kFilled, kKept };
  WBOpening wbOpening_ = WBOpening::kNone;
  std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
  // Main-queue work of the panel running now: a camera lock taken on main turns the loop, and work
  // posted meanwhile waits for its turn instead of running inside.
  int mainDepth_ = 0;
  std::atomic<bool> bufferUpdateQueued_{false};
  // Counts the enable and disable notices as they arrive (from any thread). A refresh remembers the
  // count when it is asked for; once a later notice has come, its result no longer touches
  // isCtrlEnable or the controls' enabling: that notice sets them and refreshes them itself.
  std::atomic<std::uint64_t> enableGeneration_{0};
  std::uint64_t bufferReadGeneration_ = 0;  // the newest buffer re-read started (main thread)
  void updateCameraSettingsDisplay(bool full, std::uint64_t askedAt);
  void updateBufferCapacity(std::uint64_t askedAt);
  const ImageSet* releaseSet_ = nullptr;
  ReleaseState releaseState_;  // the last one read, main thread
  WindowNotice releaseNotice_;
  bool releaseCancelled_ = false;  // the running single shot was cancelled by a press
  bool shortcutRegistered_ = false;
};
