#pragma once
// A slider the arrow keys move in steps of 10, telling a delegate when a key operation starts and
// ends; the slider's action reaches its target once, at the key's release. Disabled, it neither
// takes the focus nor reacts to a click (Qt's rule for disabled widgets).
#include <cstdint>
#include <functional>

#include "port/appkit/button.h"

class CustomSlider;

class CustomSliderKeyDelegate {
 public:
  virtual ~CustomSliderKeyDelegate() = default;
  virtual void startKeyOperationWithSender(CustomSlider* sender) = 0;
  virtual void finishKeyOperationWithSender(CustomSlider* sender) = 0;
};

class CustomSlider : public port::appkit::Slider {
 public:
  static constexpr double NORMAL_INCREMENT = 10;
  static constexpr std::uint16_t LEFT_ARROW_KEY = 123;
  static constexpr std::uint16_t RIGHT_ARROW_KEY = 124;
  static constexpr std::uint16_t DOWN_ARROW_KEY = 125;
  static constexpr std::uint16_t UP_ARROW_KEY = 126;

  explicit CustomSlider(QWidget* parent = nullptr);

  // Not owned: whoever sets it clears it before it goes.
  void setKeyDelegate(CustomSliderKeyDelegate* delegate) { keyDelegate_ = delegate; }
  CustomSliderKeyDelegate* keyDelegate() const { return keyDelegate_; }
  // The slider's target and action: the user's changes, an arrow key's at its release.
  void setAction(std::function<void(CustomSlider*)> action) { action_ = std::move(action); }
  void setFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SendAction();

  CustomSliderKeyDelegate* keyDelegate_ = nullptr;
  std::function<void(CustomSlider*)> action_;
  bool settingByKey_ = false;
};
