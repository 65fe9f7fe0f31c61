#pragma once
// The camera control panel's flat buttons: a near-black face with a thin grey border that turns
// black while the pointer is over an enabled control. CPopUpButton knows its panel: for shutter
// speed, sensitivity and focus mode it asks the panel to confirm taking the setting over from the
// camera's hard switch, then rebuilds its menu from the camera's allowed values before it opens.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <string>

#include "port/appkit/pop_up_button.h"
#include "shell/flat_buttons.h"

class CameraControlsView;

namespace camctl {
inline constexpr int kFaceGrey = 10;
inline constexpr int kHoverFaceGrey = 0;
inline constexpr int kBorderGrey = 48;
}  // namespace camctl

class CHoverButton : public port::appkit::Button, public FlatBorder {
 public:
  explicit CHoverButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class CPopUpButton : public port::appkit::PopUpButton, public FlatBorder {
 public:
  explicit CPopUpButton(QWidget* parent = nullptr);

  // "ShutterSpeed", "ISO", "FocusMode" or another name of the control.
  void setIdentifier(const QString& identifier) { identifier_ = identifier; }
  const QString& identifier() const { return identifier_; }
  CameraControlsView* cameraControlsView() const { return cameraControlsView_; }
  void setCameraControlsView(CameraControlsView* view) { cameraControlsView_ = view; }
  // The title's colour until the selection changes.
  void setTitleColor(const QColor& colour);
  QColor titleColor() const { return titleColour_; }

  // What a click does (a disabled control does nothing).
  void mouseDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void SelectionChanged() override;
  // The picture shown instead of the title; none for a plain pop-up.
  virtual QPixmap facePicture() const { return {}; }

 private:
  // The hard-switch name of the control, empty when it needs no confirmation.
  std::string hardSwitchName() const;
  void confirmed(const std::string& name, int itemCount);

  QString identifier_;
  QPointer<CameraControlsView> cameraControlsView_;
  QColor titleColour_;
};

class CPopUpImageButton : public CPopUpButton {
 public:
  using CPopUpButton::CPopUpButton;
  void setCurrentImage(const QPixmap& image);
  const QPixmap& currentImage() const { return image_; }

 protected:
  QPixmap facePicture() const override { return image_; }

 private:
  QPixmap image_;
};
