#pragma once
// The controller of the USB-mode alert: a title, two message lines (an older model's variant when
// isOld is set) and a button that closes it. Main queue only. With a Qt application it owns a
// window; without one it keeps the same state and only logs what it would show.
#include <memory>
#include <string>

namespace port::appkit {
class AlertWindow;
}

class WindowDialog {
 public:
  struct Texts {
    std::string title, upper, lower, button;
  };

  WindowDialog();
  ~WindowDialog();
  WindowDialog(const WindowDialog&) = delete;
  WindowDialog& operator=(const WindowDialog&) = delete;

  bool isOld() const { return m_isOld; }
  void setIsOld(bool old) { m_isOld = old; }
  // Sets the texts from the bundle's localisation table; the "_OLD" lines when isOld is set.
  void windowDidLoad();
  void setLevel(int level);
  int level() const { return m_level; }
  void showWindow();
  void activate();
  // The button's action: closes the window.
  void goOKBtn();
  void close();
  bool isVisible() const;
  const Texts& texts() const { return m_texts; }

 private:
  std::unique_ptr<port::appkit::AlertWindow> m_window;
  Texts m_texts;
  bool m_isOld = false;
  bool m_loaded = false;
  bool m_shown = false;  // the state without a window
  int m_level = 0;
};
