#pragma once
// Image buttons with four pictures: 0 normal, 1 pointer over, 2 pressed, 3 disabled. An empty slot
// (a name with no image) shows no picture in that state. The toggle variant shows 2 or 0 by its
// state whenever the pointer is not over it; the long-press variant hands presses to a delegate.
#include <QPixmap>
#include <QString>
#include <array>

#include "port/appkit/button.h"
#include "port/appkit/tracking_area.h"

class CButtonBase : public port::appkit::Button {
 public:
  enum Slot { kNormal = 0, kEnter = 1, kDown = 2, kDisable = 3 };
  // Entered and exited, assuming the pointer inside at first.
  static constexpr unsigned kTrackingOptions = 0x341;

  explicit CButtonBase(QWidget* parent = nullptr);

  void setButtonFileNames(const QString& normal, const QString& enter, const QString& down,
                          const QString& disable);
  void iconSet(int slot);
  // The slot shown last (-1 before any).
  int shownSlot() const { return m_shownSlot; }
  bool enterFlag() const { return m_enterFlag; }
  const QPixmap& image(int slot) const { return m_btnImages[slot]; }

  virtual void mouseEntered();
  virtual void mouseExited();

 protected:
  // The slot shown while the pointer is not over the button.
  virtual int restingSlot() const { return kNormal; }
  // While held the button shows the pressed picture, as a momentary-change button does.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Every road that enables or disables the button (QWidget's own, its parent's, SetEnabled) shows
  // the disabled picture or the resting one, so no caller can leave a stale picture.
  void changeEvent(QEvent* event) override;

  bool m_enterFlag = false;
  int m_slotBeforePress = -1;
  // Set while a disabling keeps the picture it has (a running action's pressed picture).
  bool m_keepPicture = false;

 private:
  std::array<QPixmap, 4> m_btnImages;
  int m_shownSlot = -1;
  port::appkit::TrackingArea* m_tracking;
};

class CButton : public CButtonBase {
 public:
  using CButtonBase::CButtonBase;
  void SetEnabled(bool enabled) override;
  // A running action shows the pressed picture on a disabled button.
  void setExec(bool running);
};

class CToggleButton : public CButtonBase {
 public:
  explicit CToggleButton(QWidget* parent = nullptr);
  void SetEnabled(bool enabled) override;
  void setState(int state);
  int state() const { return isChecked() ? 1 : 0; }

 protected:
  int restingSlot() const override { return isChecked() ? kDown : kNormal; }
  // A click changes the state first; the picture then follows the new state.
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class CLongPressButton;

class CLongPressButtonDelegate {
 public:
  virtual ~CLongPressButtonDelegate() = default;
  virtual void notifyLongPressBegan(CLongPressButton* button) = 0;
  virtual void notifyLongPressEnded(CLongPressButton* button) = 0;
  virtual bool checkLongPressing(CLongPressButton* button) = 0;
};

class CLongPressButton : public CButton {
 public:
  using CButton::CButton;
  void setDelegate(CLongPressButtonDelegate* delegate) { m_delegate = delegate; }
  CLongPressButtonDelegate* delegate() const { return m_delegate; }
  void mouseEntered() override;
  void mouseExited() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CLongPressButtonDelegate* m_delegate = nullptr;  // not owned
};
