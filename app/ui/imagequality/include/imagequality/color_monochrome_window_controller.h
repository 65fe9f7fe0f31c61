#pragma once
// The modal colour and monochrome window: the 37 x 37 grid over its picture and the two values. A
// click writes its cell's pair to the camera off the main thread, on the image-quality cell's write
// queue so the last click lands last; marker and values follow only a pair the camera took.
// Closing asks the delegate to close it and ends the modal run.
#include <QDialog>
#include <memory>

#include "imagequality/color_monochrome_view.h"
#include "port/dispatch.h"

class KVTCtrlImageQualitySettings;
class QLabel;
class ColorMonochromeWindowController;

class ColorMonochromeWindowDelegate {
 public:
  virtual void closeColorMonochromeWindow() = 0;

 protected:
  ~ColorMonochromeWindowDelegate() = default;
};

class ColorMonochromeWindow : public QDialog {
 public:
  explicit ColorMonochromeWindow(ColorMonochromeWindowController* controller) : m_controller(controller) {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window the same way as its close button.
  void reject() override { close(); }

 private:
  ColorMonochromeWindowController* m_controller;
};

class ColorMonochromeWindowController : public ColorMonochromeViewDelegate {
 public:
  // The pair the camera held when the window opened, read off the main thread by the opener
  // (0, 0 when the camera did not report it).
  struct Opening {
    long warmCool = 0;
    long magentaGreen = 0;
  };
  // controller outlives the window (its grid view holds a reference); writes runs the clicks'
  // camera writes (the global queue when null).
  ColorMonochromeWindowController(KVTCtrlImageQualitySettings* controller, std::shared_ptr<port::dispatch::Queue> writes,
                                  Opening opening);
  ~ColorMonochromeWindowController();
  ColorMonochromeWindowController(const ColorMonochromeWindowController&) = delete;
  ColorMonochromeWindowController& operator=(const ColorMonochromeWindowController&) = delete;

  QDialog* window() const { return m_window.get(); }
  QLabel* lblWCValue() const { return m_lblWCValue; }
  QLabel* lblRGValue() const { return m_lblRGValue; }
  ColorMonochromeView* viewColorMonochrome() const { return m_viewColorMonochrome; }
  KVTCtrlImageQualitySettings* kvtController() const { return m_kvtController; }
  ColorMonochromeWindowDelegate* delegate() const { return m_delegate; }
  void setDelegate(ColorMonochromeWindowDelegate* delegate) { m_delegate = delegate; }
  long previusWC() const { return m_previusWC; }
  long previusRG() const { return m_previusRG; }
  long currentWC() const { return m_currentWC; }
  long currentRG() const { return m_currentRG; }

  void notifyMouseClicked(long warmCool, long magentaGreen) override;
  void updateWindowSettings();
  bool windowShouldClose();
  void closeWindow();
  void windowWillClose();
  void resetDelegate();
  // Shows the window as the application's modal window until it closes; the main queue keeps
  // running meanwhile.
  void runModal();

 private:
  void windowDidLoad(Opening opening);

  KVTCtrlImageQualitySettings* m_kvtController;
  std::shared_ptr<port::dispatch::Queue> m_writes;
  std::unique_ptr<ColorMonochromeWindow> m_window;
  QLabel* m_lblWCValue = nullptr;
  QLabel* m_lblRGValue = nullptr;
  ColorMonochromeView* m_viewColorMonochrome = nullptr;
  long m_previusWC = 0, m_previusRG = 0;
  long m_currentWC = 0, m_currentRG = 0;
  ColorMonochromeWindowDelegate* m_delegate = nullptr;
  // A write's main-queue step finds the window gone once this is.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
