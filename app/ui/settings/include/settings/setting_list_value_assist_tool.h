#pragma once
// The assist-tool group's cell: the overlay picture (on/off, a file chosen from the Browse / Clear
// menu or dropped on the thumbnail, opacity, scale, rotation and both shifts, reset and the hand
// tool), the guideline (on/off, colour) and the clipping warning (on/off). It keeps no values of
// its own: every change goes to the container's overlay, guideline and clipping-warning
// controllers, whose events keep the sliders and fields in step with changes made elsewhere.
//
// The overlay's location is stored as a file URL and only ever loaded as a local file.
#include <QImage>
#include <QString>
#include <QUrl>
#include <array>

#include "liveview_interaction/thumbnail_overlay_view.h"
#include "settings/ns_table_base_cell_view.h"
#include "shell/flat_views.h"

class QCheckBox;
class QLabel;
class QMenu;
class CButton;
class CustomBorderButton;
class KVTCtrlOverlaySetting;
class KVTCtrlGuideline;
class KVTCtrlWhiteBlackWarn;
namespace port::appkit {
class PopUpButton;
class Slider;
}  // namespace port::appkit

class SettingListValueAssistTool : public NSTableBaseCellView,
                                   public ThumbnailOverlayViewDelegate,
                                   public CustomTextFieldDelegate {
 public:
  enum Value { kAlpha, kScale, kRotate, kVertical, kHorizontal, kValues };
  // The file types the open panel offers, in any letter case.
  static const QStringList& OverlayFileTypes();

  explicit SettingListValueAssistTool(Key key, QWidget* parent = nullptr);
  ~SettingListValueAssistTool() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  void setControlEnable(bool flag);
  void setSelectedPath(const QString& path);

  // Actions.
  void didChangeOverlayVisibility();
  void didPushSelectOverlayImgBtn();
  void didPushClearOverlayImgBtn();
  void didChangeValue(Value value);
  void didPushReset();
  void didPushHandToolBtn();
  void didChangeShowGuideline();
  void didChangeGideLineColor();
  void didChangeShowWhiteBlackWarn();

  // The typing and end-of-editing checks of a numeric field.
  void controlTextDidChange(CustomTextField* field);
  void controlTextDidEndEditing(CustomTextField* field);

  // ThumbnailOverlayViewDelegate.
  void selectedOverlayImage(const QUrl& file) override;
  QImage getOverlayImage(const QUrl& file) override;
  // CustomTextFieldDelegate: a half-typed value is settled before the field goes grey.
  void disabledTextField(CustomTextField* field) override;

  QCheckBox* chkOverlayState() const { return chkOverlayState_; }
  CustomBorderButton* btnReset() const { return btnReset_; }
  CustomBorderButton* btnHandTool() const { return btnHandTool_; }
  QLabel* lblSelectedPath() const { return lblSelectedPath_; }
  ThumbnailOverlayView* thumbOverlay() const { return thumbOverlay_; }
  CButton* btn3Point() const { return btn3Point_; }
  QMenu* menuOverlay() const { return menuOverlay_; }
  CustomTextField* field(Value v) const { return fields_[v]; }
  port::appkit::Slider* slider(Value v) const { return sliders_[v]; }
  QLabel* title(Value v) const { return titles_[v]; }
  QCheckBox* chkGuideline() const { return chkGuideline_; }
  port::appkit::PopUpButton* popBtnGuideLineColor() const { return popBtnGuideLineColor_; }
  QCheckBox* chkWhiteBlackWarn() const { return chkWhiteBlackWarn_; }

  static long AssistToolCallback(long event, void* cell, long param, void* data);

 private:
  void ReleaseChildren();
  // The row of a numeric field by its name's ending; -1 for any other field.
  static int RowOf(const CustomTextField* field);
  int CurrentValue(Value v) const;
  void Send(Value v, int value);
  // Slider and field show the controller's value (main thread).
  void ShowValue(Value v);
  void ShowValueOnMain(Value v);
  void ShowThumbnail(const QImage& image);

  KVTCtrlOverlaySetting* _kvtCtrlOverlay = nullptr;
  KVTCtrlGuideline* _kvtCtrlGuideline = nullptr;
  KVTCtrlWhiteBlackWarn* _kvtCtrlWBWarn = nullptr;
  QCheckBox* chkOverlayState_ = nullptr;
  CustomBorderButton* btnReset_ = nullptr;
  CustomBorderButton* btnHandTool_ = nullptr;
  QLabel* lblSelectedPath_ = nullptr;
  ThumbnailOverlayView* thumbOverlay_ = nullptr;
  CButton* btn3Point_ = nullptr;
  QMenu* menuOverlay_ = nullptr;
  std::array<QLabel*, kValues> titles_{};
  std::array<CustomTextField*, kValues> fields_{};
  std::array<port::appkit::Slider*, kValues> sliders_{};
  QCheckBox* chkGuideline_ = nullptr;
  port::appkit::PopUpButton* popBtnGuideLineColor_ = nullptr;
  QCheckBox* chkWhiteBlackWarn_ = nullptr;
};
