#pragma once
// The image-quality group's cell: one label and pop-up per image-quality setting of the camera,
// tagged with the camera's values. Everything it shows or decides on is read on a worker at each
// refresh (values, lists, layout, support, function locks, release state) and applied on the main
// thread; on cameras that describe their own choices a closed pop-up holds only the current value
// and its list is read when its menu opens. Choices are written on one serial queue of the cell,
// so the last choice reaches the camera last. The colour/monochrome row never shows a menu: opening
// it writes the pair it shows once more and, when the camera takes it, runs the colour and
// monochrome window modally; a pair the camera refuses is told in an alert.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "imagequality/color_monochrome_window_controller.h"
#include "port/appkit/pop_up_button.h"
#include "port/dispatch.h"
#include "settings/image_quality_layout.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/setting_list_cell_hooks.h"
#include "settings/settings_cell_support.h"

class QLabel;
class QFrame;
class KVTCtrlImageQualitySettings;

extern const CategoryLockList IMAGEQ_LOCKOBJ_LIST;

class SettingListValueImageQualitySettings : public NSTableBaseCellView,
                                             public port::appkit::MenuDelegate,
                                             public SettingListDelegateResetting,
                                             public ColorMonochromeWindowDelegate {
 public:
  using PopUpButton = port::appkit::PopUpButton;
  // The pop-ups, in the order their menus are emptied and closed; the colour/monochrome one last.
  enum PopUp {
    popBtnImageSize,
    popBtnImageQuality,
    popBtnImageFormat,
    popBtnFilmSimulation,
    popBtnBlackImageTone,
    popBtnDynamicRangeForLTM,
    popBtnLocalToneMapping,
    popBtnDRangePriorityEx,
    popBtnWideDynamicRange,
    popBtnGrainEffect,
    popBtnGrainEffectSize,
    popBtnColorChromeEffect,
    popBtnShoothSkinEffect,
    popBtnHighlightTone,
    popBtnShadowTone,
    popBtnColor,
    popBtnSharpNess,
    popBtnNoiseReduction,
    popBtnAIAssist,
    popBtnAIAssistLevel,
    popBtnLongExposureNR,
    popBtnColorSpace,
    popBtnClarity,
    popBtnBlueEffect,
    popBtnDynamicRange,
    popBtnRAWCompression,
    popBtnPortraitEnhancer,
    popBtnColorMonochrome,
    kPopUps
  };
  // The labels, each a key of the interface texts.
  enum Label {
    lblImageSize,
    lblImageQuality,
    lblImageFormat,
    lblFilmSimulation,
    lblBlackImageTone,
    lblColorMonochrome,
    lblDynamicRangeSetting,
    lblDynamicRangeForLTM,
    lblLocalToneMapping,
    lblDRangePriorityEx,
    lblWideDynamicRange,
    lblGrainEffect,
    lblGrainEffectStrenth,
    lblGrainEffectSize,
    lblColorChromeEffect,
    lblSmoothSkinEffect,
    lblHighlightTone,
    lblShadowTone,
    lblColor,
    lblSharpNess,
    lblNoiseReduction,
    lblAINR,
    lblAIAssist,
    lblAIAssistLevel,
    lblLongExposureNR,
    lblColorSpace,
    lblClarity,
    lblBlueEffect,
    lblDynamicRange,
    lblRAWCompression,
    lblPortraitEnhancer,
    kLabels
  };
  // One camera reading per row; the two noise-reduction and the two dynamic-range pop-ups share one.
  enum Reading {
    kImageSize,
    kImageQuality,
    kImageFormat,
    kFilmSimulation,
    kBlackImageTone,
    kLocalToneMapping,
    kDRangePriorityEx,
    kWideDynamicRange,
    kGrainEffect,
    kGrainEffectSize,
    kShadowing,
    kSmoothSkinEffect,
    kHighLightTone,
    kShadowTone,
    kColor,
    kSharpness,
    kNoiseReducation,
    kAIAssist,
    kLongExposureNR,
    kColorSpace,
    kClarity,
    kBlueEffect,
    kDynamicRange,
    kRAWCompression,
    kPortraitEnhancer,
    kReadings
  };

  explicit SettingListValueImageQualitySettings(Key key, QWidget* parent = nullptr);
  ~SettingListValueImageQualitySettings() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  // Reads on a worker, fills on the main thread; nothing without a connected camera.
  void updateCameraSettings();
  void setControlEnable(bool flag);
  void updateBufferCapacity();
  // Detaches the open colour and monochrome window: its later close no longer reaches the cell.
  void resetDelegate() override;

  void MenuWillOpen(QMenu* menu) override;
  void MenuDidClose(QMenu* menu) override;

  // The cell's own filler: keeps an unchanged list (selecting by the current text), else rebuilds
  // it, skipping empty names and selecting by the position of the current value.
  void setCameraValueInfosToPopUpButton(PopUpButton* popUp, const std::vector<std::string>& names,
                                        const std::vector<long>& values, const std::string& current,
                                        long currentValue);

  // The colour/monochrome pop-up's one item for the pair; kept while it already stands for it.
  void setValueToColorMonochromeButton(PopUpButton* popUp, const std::string& text, long warmCool, long magentaGreen);
  // Writes the pair the pop-up shows off the main thread; the window opens once the camera took it.
  void didClickColorMonochrome();
  // Runs the window modally until it closes, or brings the open one to the front.
  void openColorMonochromeWindow(ColorMonochromeWindowController::Opening opening);
  void closeColorMonochromeWindow() override;
  // The window's new top-left corner: its layout's offset on the screen that shows the column.
  QPoint getOriginInScreen(const QWidget* window) const;
  ColorMonochromeWindowController* cmWindowController() const { return cmWindowController_.get(); }

  PopUpButton* popUp(PopUp p) const { return popUps_[p]; }
  QLabel* label(Label l) const { return labels_[l]; }
  ImageQualityLayoutFlags layoutFlags() const { return facts_.layout; }

 protected:
  void cancelMenuTracking() override;

 private:
  struct Refresh;
  // What the enable rule and the menus need, as the last refresh read it.
  struct Facts {
    bool connected = false;
    bool useCameraCaps = false;
    ImageQualityLayoutFlags layout;
    bool grainSizeSupport = false;
    bool rawCompressionSupport = false;
    bool portraitEnhancerSpeed = false;
    bool highNoiseReduction = false;
    bool blueEffect = false;
    bool clarity = false;
    bool blackImageTone = false;
    bool colorMonochrome = false;
    bool wideDynamicRange = false;
    bool shadowing = false;
    bool smoothSkin = false;
    bool imageFormat = false;
    bool drisk = false;
    bool cropModeOn = false;
    bool movieMode = false;
    CellLockFacts locks;
  };
  static Refresh Read(KVTCtrlImageQualitySettings* controller);
  void Apply(const Refresh& refresh);
  // Shows the rows of the layout in force and places them.
  void ApplyLayout();
  void didChange(PopUp p);
  void LoadMenu(PopUp p);
  void LoadClassicDynamicRange();
  // The reading behind a pop-up, -1 for the colour/monochrome one.
  static int ReadingOf(PopUp p);
  // The pop-up a reading fills under the current layout.
  PopUp PopUpOf(int reading) const;
  int PopUpOfMenu(const QMenu* menu) const;
  // Runs a write on the cell's serial queue with the controller held; it may outlive the cell.
  void Write(std::function<void(KVTCtrlImageQualitySettings*)> write);
  KVTCtrlImageQualitySettings* Controller() const;
  void AlertColorMonochromeRefused();
  // The controller's cached pair on the pop-up, read on a worker.
  void ShowCachedColorMonochrome();

  std::array<PopUpButton*, kPopUps> popUps_{};
  std::array<QLabel*, kLabels> labels_{};
  Facts facts_;
  // The grain pair as last shown, so a strength keeps the size the user saw and the other way round.
  long shownGrain_ = -1, shownGrainSize_ = -1;
  // The newest refresh started (main thread only).
  std::uint64_t refreshGeneration_ = 0;
  std::shared_ptr<port::dispatch::Queue> writes_;
  // The open colour and monochrome window; its opener holds its own reference while it runs.
  std::shared_ptr<ColorMonochromeWindowController> cmWindowController_;
};
